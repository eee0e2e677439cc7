#pragma once
// The model's bets on one race, from the walk-forward `combined` probabilities of its
// starters: a win bet on every starter whose probability times its odds reaches a threshold,
// a win bet on the most likely starter, and the pairs most likely to finish first and
// second (quinella) and both in the first three (wide) by the Harville formula. Each bet
// stakes 100 yen and returns the race's payout of the slot it matches.

#include <cstddef>
#include <optional>
#include <vector>

#include "backtest/race_outcome.h"
#include "model/race_inputs.h"
#include "prediction/prediction_result.h"

namespace pelko {

// The thresholds of the value sweep, in tenths: 0.8 to 2.0 by 0.1.
inline constexpr int kValueSweepFirstTenths = 8;
inline constexpr int kValueSweepLastTenths = 20;
inline constexpr int kValueSweepCount = kValueSweepLastTenths - kValueSweepFirstTenths + 1;
// The threshold of sweep step s, computed from whole tenths so that it prints exactly.
inline double value_sweep_threshold(int step) {
    return double(kValueSweepFirstTenths + step) / 10.0;
}

// A pair of horse numbers (a < b) and its probability.
struct ModelPair {
    int a = 0;
    int b = 0;
    double p = 0;
};

// By Harville, P(i first, j second) = p_i p_j / (1 − p_i), and a finish order's probability
// is the product of each place's share of what is left. The `best` most likely pairs of
// starters (every pair by default), most likely first, ties by the lower horse numbers.
// quinella: i and j first and second in either order; wide: both among the first three.
std::vector<ModelPair> harville_quinella(const std::vector<double>& p,
                                         const std::vector<int>& horses,
                                         std::size_t best = std::size_t(-1));
std::vector<ModelPair> harville_wide(const std::vector<double>& p, const std::vector<int>& horses,
                                     std::size_t best = std::size_t(-1));

// What the model's bets need of a race besides its probabilities: the payouts and each
// starter's popularity (0 when none is stored), in the order of the inputs' starters.
struct ValueRaceFacts {
    RaceInputs inputs;
    std::vector<int> popularity;
    RacePayouts payouts;
};

// Scores the model's bets on a race into outcome.value (the columns of value_column_count:
// the four kinds, win_value at `threshold` counting no bet when unset, then win_value at each
// sweep threshold) and outcome.value_bets (the bets of the four kinds). `p` holds one
// probability per starter.
void score_value_bets(const ValueRaceFacts& race, const std::vector<double>& p,
                      std::optional<double> threshold, int points, RaceOutcome& outcome);

// Columns of RaceOutcome::value: the kinds, then the sweep.
inline constexpr int kValueColumnCount = kValueKindCount + kValueSweepCount;

}  // namespace pelko
