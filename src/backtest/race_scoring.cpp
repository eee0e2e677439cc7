#include "backtest/race_scoring.h"

#include <cmath>
#include <string>

namespace pelko {
namespace {

// The payout of the first slot whose combination text is `pick`, or -1 when none is.
template <std::size_t N>
long long pair_payout(const std::array<CellValue, N>& combinations,
                      const std::array<CellValue, N>& payouts, std::string_view pick) {
    for (std::size_t n = 0; n < N; ++n) {
        if (!combinations[n].is_empty() && combinations[n].text_equals(pick)) {
            return payout_yen(payouts[n]);
        }
    }
    return -1;
}

// The payout of the first slot naming horse number `horse`, or -1 when none does.
template <std::size_t N>
long long horse_payout(const std::array<CellValue, N>& horses,
                       const std::array<CellValue, N>& payouts, long long horse) {
    for (std::size_t n = 0; n < N; ++n) {
        if (!horses[n].is_empty() && std::llround(horses[n].number()) == horse) {
            return payout_yen(payouts[n]);
        }
    }
    return -1;
}

void add_bet(BetTally& tally, long long payout) {
    ++tally.bets;
    tally.staked += kStakeYen;
    if (payout < 0) return;
    ++tally.hits;
    tally.returned += payout;
}

long long horse_number(const RaceWorkingSet& set, int r) {
    return std::llround(set.horse_no[r].number());
}

void bet_on_horse(const RaceWorkingSet& set, int r, BetTally& win, BetTally& place) {
    const RaceResults& results = set.results;
    const long long horse = horse_number(set, r);
    add_bet(win, horse_payout(results.win_no, results.win_pay, horse));
    add_bet(place, horse_payout(results.place_no, results.place_pay, horse));
}

// The first runner row of popularity `rank`, or 0.
int runner_of_popularity(const RaceWorkingSet& set, int rank) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (set.is_runner_row(r) && set.popularity[r].number() == rank) return r;
    }
    return 0;
}

}  // namespace

long long payout_yen(const CellValue& payout) {
    long long yen = 0;
    // Thousands separators and the unit are no digits.
    for (char c : payout.text()) {
        if (c >= '0' && c <= '9') yen = yen * 10 + (c - '0');
    }
    return yen;
}

void score_single_bets(const RaceWorkingSet& set, const AnalysisTables& tables,
                       RaceOutcome& outcome) {
    BetTally& win = outcome.kinds[std::size_t(BetKind::win)];
    BetTally& place = outcome.kinds[std::size_t(BetKind::place)];
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (set.is_runner_row(r) && tables.pc_total_rank[r] == 1) bet_on_horse(set, r, win, place);
    }
}

void score_pair_bets(const Grid& MSFlexGrid22, int points, const RaceResults& results,
                     RaceOutcome& outcome) {
    BetTally& quinella = outcome.kinds[std::size_t(BetKind::quinella)];
    BetTally& wide = outcome.kinds[std::size_t(BetKind::wide)];
    BetTally& bracket = outcome.kinds[std::size_t(BetKind::bracket)];
    for (int r = 1; r <= points; ++r) {
        if (const std::string& pick = MSFlexGrid22.text(r, 0); !pick.empty()) {
            add_bet(quinella, pair_payout(results.quinella_comb, results.quinella_pay, pick));
            add_bet(wide, pair_payout(results.wide_comb, results.wide_pay, pick));
        }
        if (const std::string& pick = MSFlexGrid22.text(r, 1); !pick.empty()) {
            add_bet(bracket, pair_payout(results.bracket_comb, results.bracket_pay, pick));
        }
    }
}

void score_baselines(const RaceWorkingSet& set, RaceOutcome& outcome) {
    auto& baselines = outcome.baselines;
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (set.is_runner_row(r) && set.popularity[r].number() == 1) {
            bet_on_horse(set, r, baselines[std::size_t(BaselineKind::fav_win)],
                         baselines[std::size_t(BaselineKind::fav_place)]);
        }
    }
    const int first = runner_of_popularity(set, 1);
    const int second = runner_of_popularity(set, 2);
    if (first == 0 || second == 0) return;
    const long long a = horse_number(set, first);
    const long long b = horse_number(set, second);
    const std::string pick = std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
    const RaceResults& results = set.results;
    add_bet(baselines[std::size_t(BaselineKind::fav_quinella)],
            pair_payout(results.quinella_comb, results.quinella_pay, pick));
    add_bet(baselines[std::size_t(BaselineKind::fav_wide)],
            pair_payout(results.wide_comb, results.wide_pay, pick));
}

void score_sweep(const Grid& MSFlexGrid22, const RaceResults& results, RaceOutcome& outcome) {
    outcome.sweep_quinella.assign(kSweepMaxPoints, BetTally{});
    outcome.sweep_wide.assign(kSweepMaxPoints, BetTally{});
    BetTally quinella, wide;
    for (int n = 1; n <= kSweepMaxPoints; ++n) {
        if (const std::string& pick = MSFlexGrid22.text(n, 0); !pick.empty()) {
            add_bet(quinella, pair_payout(results.quinella_comb, results.quinella_pay, pick));
            add_bet(wide, pair_payout(results.wide_comb, results.wide_pay, pick));
        }
        outcome.sweep_quinella[std::size_t(n - 1)] = quinella;
        outcome.sweep_wide[std::size_t(n - 1)] = wide;
    }
}

}  // namespace pelko
