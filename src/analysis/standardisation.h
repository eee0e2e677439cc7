#pragma once
// The three steps of one standardisation into deviation values (偏差値): mean, spread,
// deviation (keisan, "calculation"). Used for the nine features and for the component
// scores and their totals.
//
// The widths follow the original program: the running sums and the mean are stored as
// 32-bit floats after every operation, the count as a 16-bit integer; differences,
// squares, the quotient under the square root and the deviation are 64-bit. A statement
// whose result does not fit its variable fails and is skipped, leaving the variable as it
// was.

#include <array>
#include <cstdint>
#include <optional>

#include "race/race_working_set.h"

namespace pelko {

// The statistics scratch shared by every standardisation of the program; one series runs
// its three steps back to back, so two series never interleave.
struct StatisticsScratch {
    float stat_sum = 0.0f;        // running sum of the included values
    float stat_sumsq = 0.0f;      // running sum of squared differences from the mean
    std::int16_t stat_count = 0;  // number of included values
    float stat_mean = 0.0f;       // mean of the included values
    double stat_sd = 0.0;         // standard deviation slot of most series
};

// The standardised value s of each row a series includes (rows 1..18); nullopt for a row
// the series leaves out.
using SeriesValues = std::array<std::optional<double>, kMaxRunners + 1>;

// Deviation d of each included row; nullopt where the row is left out or the division
// failed (a spread of 0).
using DeviationValues = std::array<std::optional<double>, kMaxRunners + 1>;

// Step 1: stat_sum, stat_count and stat_mean (0 when nothing is included).
void series_mean(StatisticsScratch& scratch, const SeriesValues& s);

// Step 2: stat_sumsq and the population standard deviation into sd_slot (0 when nothing
// is included). Relies on stat_count and stat_mean left by series_mean.
void series_sd(StatisticsScratch& scratch, const SeriesValues& s, double& sd_slot);

// Step 3: d = 50 + (s - stat_mean) * 10 / sd_slot for every included row.
DeviationValues series_deviation(const StatisticsScratch& scratch, const SeriesValues& s,
                                 double sd_slot);

}  // namespace pelko
