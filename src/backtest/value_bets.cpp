#include "backtest/value_bets.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "backtest/race_scoring.h"
#include "backtest/tally_table.h"

namespace pelko {
namespace {

// What is left after `taken`, as a divisor: 1 / (1 − taken), or 0 once nothing is left (a
// probability of 1), which makes every later place's share 0.
double left_after(double taken) {
    const double left = 1.0 - taken;
    return left > 0 ? 1.0 / left : 0.0;
}

// The divisors of a race's Harville orders, made once: after one starter and after two;
// and for each starter i the sums over every other k of the orders with k between or before
// the pair, so that a wide pair costs a few operations instead of a sum over the field.
struct HarvilleRace {
    explicit HarvilleRace(const std::vector<double>& probabilities)
        : p(probabilities), n(p.size()), after_one(n), after_two(n * n), behind(n), ahead(n) {
        for (std::size_t a = 0; a < n; ++a) {
            after_one[a] = left_after(p[a]);
            for (std::size_t b = 0; b < n; ++b) after_two[a * n + b] = left_after(p[a] + p[b]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t k = 0; k < n; ++k) {
                if (k == i) continue;
                behind[i] += p[k] * after_two[i * n + k];
                ahead[i] += p[k] * after_one[k] * after_two[k * n + i];
            }
        }
    }
    // a first and b second, in either order.
    double quinella(std::size_t i, std::size_t j) const {
        return p[i] * p[j] * after_one[i] + p[j] * p[i] * after_one[j];
    }
    // Both in the first three: first and second in either order, or one of them third
    // behind the other and a third starter k in any order: i, k, j and j, k, i, k, i, j and
    // k, j, i, each summed over every k but i and j.
    double wide(std::size_t i, std::size_t j) const {
        const double two = after_two[i * n + j];
        const double thirds =
            after_one[i] * (behind[i] - p[j] * two) + after_one[j] * (behind[j] - p[i] * two) +
            (ahead[i] - p[j] * after_one[j] * two) + (ahead[j] - p[i] * after_one[i] * two);
        return quinella(i, j) + p[i] * p[j] * thirds;
    }

    const std::vector<double>& p;
    std::size_t n;
    std::vector<double> after_one, after_two;
    // Σ_k p_k / (1 − p_i − p_k): k second behind i, over every k but i.
    std::vector<double> behind;
    // Σ_k p_k / (1 − p_k) / (1 − p_k − p_i): i second behind k, over every k but i.
    std::vector<double> ahead;
};

template <typename Probability>
std::vector<ModelPair> ranked_pairs(const HarvilleRace& race, const std::vector<int>& horses,
                                    std::size_t best, Probability probability) {
    const std::size_t n = race.n;
    std::vector<ModelPair> pairs;
    pairs.reserve(n * (n - std::min<std::size_t>(n, 1)) / 2);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            pairs.push_back({std::min(horses[i], horses[j]), std::max(horses[i], horses[j]),
                             probability(race, i, j)});
        }
    }
    // Pairs differ in their horses, so the order is total: the best and their order are the
    // same however they are found.
    const auto likelier = [](const ModelPair& x, const ModelPair& y) {
        if (x.p != y.p) return x.p > y.p;
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    };
    best = std::min(best, pairs.size());
    const auto end = pairs.begin() + std::ptrdiff_t(best);
    if (end != pairs.end()) std::nth_element(pairs.begin(), end, pairs.end(), likelier);
    std::sort(pairs.begin(), end, likelier);
    pairs.resize(best);
    return pairs;
}

double quinella_of(const HarvilleRace& race, std::size_t i, std::size_t j) {
    return race.quinella(i, j);
}
double wide_of(const HarvilleRace& race, std::size_t i, std::size_t j) { return race.wide(i, j); }

// The slot name of a pair, "3-7", written into `buffer`.
std::string_view pair_pick(const ModelPair& pair, char (&buffer)[24]) {
    // An int takes at most 11 characters: the halves cannot overrun.
    char* const dash = std::to_chars(buffer, buffer + 11, pair.a).ptr;
    *dash = '-';
    char* const end = std::to_chars(dash + 1, dash + 12, pair.b).ptr;
    return {buffer, std::size_t(end - buffer)};
}

void add_value_bet(BetTally& tally, long long payout) {
    ++tally.bets;
    tally.staked += kStakeYen;
    if (payout < 0) return;
    ++tally.hits;
    tally.returned += payout;
}

// The starter (index) `horse` names; the race's starters have distinct numbers.
std::size_t starter_of(const RaceInputs& inputs, int horse) {
    for (std::size_t i = 0; i < inputs.starters.size(); ++i)
        if (inputs.starters[i].horse_no == horse) return i;
    return 0;
}

}  // namespace

std::vector<ModelPair> harville_quinella(const std::vector<double>& p,
                                         const std::vector<int>& horses, std::size_t best) {
    return ranked_pairs(HarvilleRace(p), horses, best, quinella_of);
}

std::vector<ModelPair> harville_wide(const std::vector<double>& p, const std::vector<int>& horses,
                                     std::size_t best) {
    return ranked_pairs(HarvilleRace(p), horses, best, wide_of);
}

void score_value_bets(const ValueRaceFacts& race, const std::vector<double>& p,
                      std::optional<double> threshold, int points, RaceOutcome& outcome) {
    outcome.value.assign(kValueColumnCount, BetTally{});
    outcome.value_bets.clear();
    const auto& starters = race.inputs.starters;
    if (starters.empty() || p.size() != starters.size()) return;
    const auto popularity = [&](std::size_t i) {
        return i < race.popularity.size() ? race.popularity[i] : 0;
    };
    const auto bet = [&](ValueKind kind, std::size_t starter, long long payout) {
        add_value_bet(outcome.value[std::size_t(kind)], payout);
        outcome.value_bets.push_back(
            {kind, popularity(starter), payout >= 0, std::max(payout, 0LL)});
    };
    // At most a win bet on every starter, the likeliest, and `points` pairs of each kind.
    outcome.value_bets.reserve(starters.size() + 1 + 2 * std::size_t(std::max(points, 0)));
    std::vector<int> horses;
    horses.reserve(starters.size());
    for (const StarterInputs& s : starters) horses.push_back(s.horse_no);

    for (std::size_t i = 0; i < starters.size(); ++i) {
        if (!starters[i].odds) continue;
        const double value = p[i] * *starters[i].odds;
        const long long payout = horse_payout(race.payouts.win, horses[i]);
        if (threshold && value >= *threshold) bet(ValueKind::win_value, i, payout);
        for (int s = 0; s < kValueSweepCount; ++s) {
            if (value >= value_sweep_threshold(s))
                add_value_bet(outcome.value[std::size_t(kValueKindCount + s)], payout);
        }
    }

    std::size_t likeliest = 0;
    for (std::size_t i = 1; i < starters.size(); ++i) {
        if (p[i] > p[likeliest] || (p[i] == p[likeliest] && horses[i] < horses[likeliest]))
            likeliest = i;
    }
    bet(ValueKind::win_model, likeliest, horse_payout(race.payouts.win, horses[likeliest]));

    const auto bet_pairs = [&](ValueKind kind, const std::vector<ModelPair>& pairs,
                               const std::vector<PayoutRow>& slots) {
        for (const ModelPair& pair : pairs) {
            const std::size_t a = starter_of(race.inputs, pair.a);
            const std::size_t b = starter_of(race.inputs, pair.b);
            // A pair is grouped by the popularity of the horse the model rates more likely.
            const std::size_t lead = p[b] > p[a] ? b : a;
            char pick[24];
            bet(kind, lead, pair_payout(slots, pair_pick(pair, pick)));
        }
    };
    const std::size_t best = std::size_t(std::max(points, 0));
    const HarvilleRace harville(p);
    bet_pairs(ValueKind::quinella_model, ranked_pairs(harville, horses, best, quinella_of),
              race.payouts.quinella);
    bet_pairs(ValueKind::wide_model, ranked_pairs(harville, horses, best, wide_of),
              race.payouts.wide);
}

}  // namespace pelko
