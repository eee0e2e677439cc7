#pragma once
// Races drawn from a conditional logit with known coefficients: the fit must find them again.

#include <cmath>
#include <random>
#include <vector>

#include "model/model_race.h"

namespace pelko::test {

// `count` races of 6 to 16 starters. Features: two normal ones, a rare 0/1 indicator and,
// last, one that is constant within each race (a race-level figure no fit can estimate).
inline constexpr int kDrawnFeatures = 4;

inline std::vector<ModelRace> draw_races(int count, const std::vector<double>& b, unsigned seed) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal;
    std::uniform_int_distribution<int> field(6, 16);
    std::uniform_real_distribution<double> unit;
    std::vector<ModelRace> races;
    for (int r = 0; r < count; ++r) {
        ModelRace race;
        race.starters = field(random);
        const double race_level = normal(random);
        std::vector<double> weight;
        double total = 0;
        for (int i = 0; i < race.starters; ++i) {
            const double row[kDrawnFeatures] = {normal(random), 0.5 * normal(random),
                                                unit(random) < 0.15 ? 1.0 : 0.0, race_level};
            double eta = 0;
            for (int f = 0; f < kDrawnFeatures; ++f) {
                race.x.push_back(row[f]);
                eta += b[f] * row[f];
            }
            weight.push_back(std::exp(eta));
            total += weight.back();
        }
        double draw = unit(random) * total;
        int winner = 0;
        while (winner + 1 < race.starters && (draw -= weight[winner]) > 0) ++winner;
        race.winners = {winner};
        races.push_back(std::move(race));
    }
    return races;
}

}  // namespace pelko::test
