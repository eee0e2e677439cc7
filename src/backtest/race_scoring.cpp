/*
 * Scores a predicted race's bets into the tallies of a RaceOutcome. Each bet goes through add_bet,
 * which stakes kStakeYen and counts a hit when the payout lookup found a slot. pair_payout and
 * horse_payout return -1 when no slot matches. score_single_bets, score_pair_bets and
 * score_baselines add to the outcome's kinds and baselines. score_sweep rebuilds the sweep tallies
 * from scratch as running totals over the first 18 bet rows.
 */
#include "backtest/race_scoring.h"

#include <cmath>
#include <string>

#include "common/numeric_value.h"

namespace pelko {
namespace {

void add_bet(BetTally& tally, long long payout) {
    ++tally.bets;
    tally.staked += kStakeYen;
    // Only -1 from a lookup is a miss; a matched slot whose payout text has no digits counts as a
    // hit returning 0.
    if (payout < 0) return;
    ++tally.hits;
    tally.returned += payout;
}

long long horse_number(const RunnerFigures& runner) { return std::llround(runner.horse_no.value); }

void bet_on_horse(const RacePayouts& payouts, const RunnerFigures& runner, BetTally& win,
                  BetTally& place) {
    const long long horse = horse_number(runner);
    add_bet(win, horse_payout(payouts.win, horse));
    add_bet(place, horse_payout(payouts.place, horse));
}

// The first runner of popularity `rank`, or null.
const RunnerFigures* runner_of_popularity(const PredictionResult& result, int rank) {
    for (const RunnerFigures& runner : result.runners) {
        // Compares the stored value exactly, so a popularity of 1.0 matches rank 1.
        if (runner.popularity.value == rank) return &runner;
    }
    return nullptr;
}

void add_pair_bets(const BetRow& bet, const RacePayouts& payouts, BetTally& quinella,
                   BetTally& wide) {
    // A row with no pair text places no quinella or wide bet and stakes nothing.
    if (bet.quinella_wide.empty()) return;
    add_bet(quinella, pair_payout(payouts.quinella, bet.quinella_wide));
    add_bet(wide, pair_payout(payouts.wide, bet.quinella_wide));
}

}  // namespace

long long pair_payout(const std::vector<PayoutRow>& slots, std::string_view pick) {
    for (const PayoutRow& slot : slots) {
        // Slots with empty combination text never match, so an empty pick finds nothing.
        if (!slot.pick.empty() && slot.pick == pick) return payout_yen(slot.payout);
    }
    return -1;
}

long long horse_payout(const std::vector<PayoutRow>& slots, long long horse) {
    for (const PayoutRow& slot : slots) {
        // The slot's text is read as a number and rounded, so "7" matches horse 7.
        if (!slot.pick.empty() && std::llround(numeric_value(slot.pick)) == horse) {
            return payout_yen(slot.payout);
        }
    }
    return -1;
}

long long payout_yen(std::string_view payout) {
    long long yen = 0;
    // Thousands separators and the unit are no digits.
    for (char c : payout) {
        // Every non-digit is skipped: "1,230円" gives 1230.
        if (c >= '0' && c <= '9') yen = yen * 10 + (c - '0');
    }
    return yen;
}

void score_single_bets(const PredictionResult& result, RaceOutcome& outcome) {
    BetTally& win = outcome.kinds[std::size_t(BetKind::win)];
    BetTally& place = outcome.kinds[std::size_t(BetKind::place)];
    for (const RunnerFigures& runner : result.runners) {
        if (runner.analysis_rank.value == 1) bet_on_horse(result.payouts, runner, win, place);
    }
}

void score_pair_bets(const std::vector<BetRow>& bets, int points, const RacePayouts& payouts,
                     RaceOutcome& outcome) {
    BetTally& quinella = outcome.kinds[std::size_t(BetKind::quinella)];
    BetTally& wide = outcome.kinds[std::size_t(BetKind::wide)];
    BetTally& bracket = outcome.kinds[std::size_t(BetKind::bracket)];
    // Points below 0 score no rows, and points past the list's end score every row; points 5 with
    // 3 rows scores 3.
    const std::size_t rows = std::min(bets.size(), std::size_t(std::max(points, 0)));
    for (std::size_t r = 0; r < rows; ++r) {
        add_pair_bets(bets[r], payouts, quinella, wide);
        if (!bets[r].bracket.empty()) {
            add_bet(bracket, pair_payout(payouts.bracket_quinella, bets[r].bracket));
        }
    }
}

void score_baselines(const PredictionResult& result, RaceOutcome& outcome) {
    auto& baselines = outcome.baselines;
    for (const RunnerFigures& runner : result.runners) {
        // Every runner of popularity 1 gets its own win and place bet.
        if (runner.popularity.value == 1) {
            bet_on_horse(result.payouts, runner, baselines[std::size_t(BaselineKind::fav_win)],
                         baselines[std::size_t(BaselineKind::fav_place)]);
        }
    }
    const RunnerFigures* first = runner_of_popularity(result, 1);
    const RunnerFigures* second = runner_of_popularity(result, 2);
    // Without both favourites, the quinella and wide baselines place no bet and stake nothing.
    if (first == nullptr || second == nullptr) return;
    const long long a = horse_number(*first);
    const long long b = horse_number(*second);
    // The smaller number comes first: horses 7 and 3 give "3-7".
    const std::string pick = std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
    add_bet(baselines[std::size_t(BaselineKind::fav_quinella)],
            pair_payout(result.payouts.quinella, pick));
    add_bet(baselines[std::size_t(BaselineKind::fav_wide)], pair_payout(result.payouts.wide, pick));
}

void score_sweep(const std::vector<BetRow>& bets, const RacePayouts& payouts,
                 RaceOutcome& outcome) {
    // Resets all 18 entries, so tallies from an earlier race never carry over.
    outcome.sweep_quinella.assign(kSweepMaxPoints, BetTally{});
    outcome.sweep_wide.assign(kSweepMaxPoints, BetTally{});
    BetTally quinella, wide;
    for (std::size_t n = 0; n < std::size_t(kSweepMaxPoints); ++n) {
        // Totals accumulate across iterations; with 10 rows, entries 10 to 17 repeat entry 9.
        if (n < bets.size()) add_pair_bets(bets[n], payouts, quinella, wide);
        outcome.sweep_quinella[n] = quinella;
        outcome.sweep_wide[n] = wide;
    }
}

}  // namespace pelko
