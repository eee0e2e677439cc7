#pragma once
// Each starter's probability of winning its race under a fitted conditional logit.

#include <vector>

#include "model/model_race.h"

namespace pelko {

// Softmax of b·x_i over the starters; a coefficient of a feature not estimable is 0 and so
// takes no part. Empty for a race without starters.
std::vector<double> race_probabilities(const ModelRace& race,
                                       const std::vector<double>& coefficients);

// The uniform baseline: 1/n for each of n starters.
std::vector<double> uniform_probabilities(const ModelRace& race);

}  // namespace pelko
