#pragma once
// The draws the season is made of, on the project's own generator, so that a seed gives the
// same season on every machine: the standard distributions are not specified bit for bit.

#include <cstdint>
#include <vector>

#include "common/random_stream.h"

namespace pelko::sample {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_stream(seed) {}

    std::uint64_t next() { return m_stream.next(); }

    // Uniform in [0, n); n > 0. The multiply-shift keeps the bias below 2^-32 for the
    // small n used here.
    int below(int n) {
        return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }
    // Uniform in [lo, hi].
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Uniform in [0, 1).
    double real() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return real() < p; }
    // Approximately normal (sum of twelve uniforms): plain arithmetic, identical everywhere.
    double normal(double mean, double sd) {
        double sum = 0;
        for (int i = 0; i < 12; ++i) sum += real();
        return mean + (sum - 6.0) * sd;
    }
    // An index into `weights`, drawn in proportion to them.
    int weighted(const std::vector<double>& weights) {
        double total = 0;
        for (double w : weights) total += w;
        double x = real() * total;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (x < weights[i]) return static_cast<int>(i);
            x -= weights[i];
        }
        return static_cast<int>(weights.size()) - 1;
    }

private:
    RandomStream m_stream;
};

}  // namespace pelko::sample
