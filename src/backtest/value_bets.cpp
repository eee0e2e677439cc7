#include "backtest/value_bets.h"

#include <algorithm>
#include <string>

#include "backtest/race_scoring.h"
#include "backtest/tally_table.h"

namespace pelko {
namespace {

// p_b's share of what is left after `taken`; 0 once nothing is left (a probability of 1).
double share(double p, double taken) {
    const double left = 1.0 - taken;
    return left > 0 ? p / left : 0.0;
}

// The probability of the finish order a, b, c at the head of the race.
double order_of_three(const std::vector<double>& p, std::size_t a, std::size_t b, std::size_t c) {
    return p[a] * share(p[b], p[a]) * share(p[c], p[a] + p[b]);
}

double quinella_probability(const std::vector<double>& p, std::size_t i, std::size_t j) {
    return p[i] * share(p[j], p[i]) + p[j] * share(p[i], p[j]);
}

// Both in the first three: first and second in either order, or one of them third behind
// the other and a third starter in any order.
double wide_probability(const std::vector<double>& p, std::size_t i, std::size_t j) {
    double both = quinella_probability(p, i, j);
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (k == i || k == j) continue;
        both += order_of_three(p, i, k, j) + order_of_three(p, j, k, i) +
                order_of_three(p, k, i, j) + order_of_three(p, k, j, i);
    }
    return both;
}

template <typename Probability>
std::vector<ModelPair> ranked_pairs(const std::vector<double>& p, const std::vector<int>& horses,
                                    Probability probability) {
    std::vector<ModelPair> pairs;
    for (std::size_t i = 0; i < p.size(); ++i) {
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            pairs.push_back({std::min(horses[i], horses[j]), std::max(horses[i], horses[j]),
                             probability(p, i, j)});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const ModelPair& x, const ModelPair& y) {
        if (x.p != y.p) return x.p > y.p;
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
    return pairs;
}

void add_bet(BetTally& tally, long long payout) {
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
                                         const std::vector<int>& horses) {
    return ranked_pairs(p, horses, quinella_probability);
}

std::vector<ModelPair> harville_wide(const std::vector<double>& p, const std::vector<int>& horses) {
    return ranked_pairs(p, horses, wide_probability);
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
        add_bet(outcome.value[std::size_t(kind)], payout);
        outcome.value_bets.push_back({kind, popularity(starter), payout >= 0, std::max(payout, 0LL)});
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
                add_bet(outcome.value[std::size_t(kValueKindCount + s)], payout);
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
        const std::size_t n = std::min(pairs.size(), std::size_t(std::max(points, 0)));
        for (std::size_t k = 0; k < n; ++k) {
            const ModelPair& pair = pairs[k];
            const std::size_t a = starter_of(race.inputs, pair.a);
            const std::size_t b = starter_of(race.inputs, pair.b);
            // A pair is grouped by the popularity of the horse the model rates more likely.
            const std::size_t lead = p[b] > p[a] ? b : a;
            bet(kind, lead,
                pair_payout(slots, std::to_string(pair.a) + "-" + std::to_string(pair.b)));
        }
    };
    bet_pairs(ValueKind::quinella_model, harville_quinella(p, horses), race.payouts.quinella);
    bet_pairs(ValueKind::wide_model, harville_wide(p, horses), race.payouts.wide);
}

}  // namespace pelko
