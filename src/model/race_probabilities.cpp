/*
 * Scores each starter linearly from the coefficients, then normalises the scores by softmax over
 * the race; the uniform baseline gives every starter an equal share.
 */
#include "model/race_probabilities.h"

#include <algorithm>
#include <cmath>

namespace pelko {

std::vector<double> race_probabilities(const ModelRace& race,
                                       const std::vector<double>& coefficients) {
    const std::size_t features = coefficients.size();
    std::vector<double> p(race.starters, 0.0);
    if (race.starters == 0) return p;
    // Row i of x starts at i × the coefficient count, so x must hold that many values per starter.
    for (int i = 0; i < race.starters; ++i)
        for (std::size_t f = 0; f < features; ++f)
            if (coefficients[f] != 0) p[i] += coefficients[f] * race.x[i * features + f];
    // Subtracting the top score keeps exp from overflowing: scores 1000 and 999 become 1 and
    // 0.368, which normalise to 0.731 and 0.269.
    const double top = *std::max_element(p.begin(), p.end());
    double total = 0;
    for (double& value : p) total += (value = std::exp(value - top));
    for (double& value : p) value /= total;
    return p;
}

std::vector<double> uniform_probabilities(const ModelRace& race) {
    return std::vector<double>(race.starters, 1.0 / std::max(1, race.starters));
}

}  // namespace pelko
