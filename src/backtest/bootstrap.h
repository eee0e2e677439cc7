#pragma once
// 95 % intervals of hit and return rates by a seeded bootstrap over races: the races are
// drawn again with replacement, the rates recomputed from the summed tallies, and the
// 2.5th and 97.5th percentiles of each rate taken.

#include <cstdint>
#include <vector>

#include "backtest/kind_summary.h"
#include "backtest/tally_table.h"

namespace pelko {

struct RateIntervals {
    Interval hit_rate;
    Interval return_rate;
};

// One entry per column of `table`. Resample b draws from its own stream, seeded from `seed`
// and b, so the intervals do not depend on `threads`. A rate that no resample defines (no
// bet) has NaN bounds; resamples without a bet of a kind are left out of its percentiles.
std::vector<RateIntervals> bootstrap_intervals(const TallyTable& table, int resamples,
                                               std::uint64_t seed, unsigned threads);

// The p-th quantile (0..1) of sorted values, interpolated between neighbours.
double sorted_quantile(const std::vector<double>& sorted, double p);

}  // namespace pelko
