#include "backtest/value_bets.h"

#include <algorithm>
#include <string>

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

// The divisors of a race's Harville orders, made once: after one starter and after two.
struct HarvilleRace {
    explicit HarvilleRace(const std::vector<double>& probabilities)
        : p(probabilities), n(p.size()), after_one(n), after_two(n * n) {
        for (std::size_t a = 0; a < n; ++a) {
            after_one[a] = left_after(p[a]);
            for (std::size_t b = 0; b < n; ++b) after_two[a * n + b] = left_after(p[a] + p[b]);
        }
    }
    // a first and b second, in either order.
    double quinella(std::size_t i, std::size_t j) const {
        return p[i] * p[j] * after_one[i] + p[j] * p[i] * after_one[j];
    }
    // Both in the first three: first and second in either order, or one of them third
    // behind the other and a third starter k in any order.
    double wide(std::size_t i, std::size_t j) const {
        double thirds = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (k == i || k == j) continue;
            thirds +=
                p[k] * (after_one[i] * after_two[i * n + k] + after_one[j] * after_two[j * n + k] +
                        after_one[k] * (after_two[k * n + i] + after_two[k * n + j]));
        }
        return quinella(i, j) + p[i] * p[j] * thirds;
    }

    const std::vector<double>& p;
    std::size_t n;
    std::vector<double> after_one, after_two;
};

template <typename Probability>
std::vector<ModelPair> ranked_pairs(const std::vector<double>& p, const std::vector<int>& horses,
                                    std::size_t best, Probability probability) {
    const HarvilleRace race(p);
    std::vector<ModelPair> pairs;
    for (std::size_t i = 0; i < p.size(); ++i) {
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            pairs.push_back({std::min(horses[i], horses[j]), std::max(horses[i], horses[j]),
                             probability(race, i, j)});
        }
    }
    best = std::min(best, pairs.size());
    std::partial_sort(pairs.begin(), pairs.begin() + std::ptrdiff_t(best), pairs.end(),
                      [](const ModelPair& x, const ModelPair& y) {
                          if (x.p != y.p) return x.p > y.p;
                          return x.a != y.a ? x.a < y.a : x.b < y.b;
                      });
    pairs.resize(best);
    return pairs;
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
    return ranked_pairs(
        p, horses, best,
        [](const HarvilleRace& race, std::size_t i, std::size_t j) { return race.quinella(i, j); });
}

std::vector<ModelPair> harville_wide(const std::vector<double>& p, const std::vector<int>& horses,
                                     std::size_t best) {
    return ranked_pairs(
        p, horses, best,
        [](const HarvilleRace& race, std::size_t i, std::size_t j) { return race.wide(i, j); });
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
    std::vector<int> horses;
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
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const ModelPair& pair = pairs[k];
            const std::size_t a = starter_of(race.inputs, pair.a);
            const std::size_t b = starter_of(race.inputs, pair.b);
            // A pair is grouped by the popularity of the horse the model rates more likely.
            const std::size_t lead = p[b] > p[a] ? b : a;
            bet(kind, lead,
                pair_payout(slots, std::to_string(pair.a) + "-" + std::to_string(pair.b)));
        }
    };
    const std::size_t best = std::size_t(std::max(points, 0));
    bet_pairs(ValueKind::quinella_model, harville_quinella(p, horses, best), race.payouts.quinella);
    bet_pairs(ValueKind::wide_model, harville_wide(p, horses, best), race.payouts.wide);
}

}  // namespace pelko
