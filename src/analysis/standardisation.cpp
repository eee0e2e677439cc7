/*
 * Standardises a series in three calls that must run in order. series_mean fills the scratch's
 * sum, count and mean, series_sd reads that count and mean, and series_deviation uses both
 * together with the spread. Example: included values 40 and 60 give mean 50 and spread 10, so
 * their deviations are 40 and 60.
 */
#include "analysis/standardisation.h"

#include <cmath>

#include "analysis/finite_store.h"

namespace pelko {

void series_mean(StatisticsScratch& scratch, const SeriesValues& s) {
    scratch.stat_sum = 0.0f;
    scratch.stat_count = 0;
    scratch.stat_mean = 0.0f;
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!s[r]) continue;
        // The float sum is widened to double, added to, and stored back as a float.
        store_finite(scratch.stat_sum, double(scratch.stat_sum) + *s[r]);
        ++scratch.stat_count;
    }
    if (scratch.stat_count == 0) return;
    store_finite(scratch.stat_mean, double(scratch.stat_sum) / scratch.stat_count);
}

void series_sd(StatisticsScratch& scratch, const SeriesValues& s, double& sd_slot) {
    sd_slot = 0.0;
    scratch.stat_sumsq = 0.0f;
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!s[r]) continue;
        double difference = *s[r] - double(scratch.stat_mean);
        store_finite(scratch.stat_sumsq, double(scratch.stat_sumsq) + difference * difference);
    }
    if (scratch.stat_count == 0) return;
    // Population spread: divides by the count, not by count - 1.
    store_finite(sd_slot, std::sqrt(double(scratch.stat_sumsq) / scratch.stat_count));
}

DeviationValues series_deviation(const StatisticsScratch& scratch, const SeriesValues& s,
                                 double sd_slot) {
    DeviationValues d;
    for (int r = 1; r <= kMaxRunners; ++r) {
        // A spread of 0 makes the division fail: the row gets no deviation value.
        if (!s[r] || sd_slot == 0.0) continue;
        double value = 50.0 + (*s[r] - double(scratch.stat_mean)) * 10.0 / sd_slot;
        if (std::isfinite(value)) d[r] = value;
    }
    return d;
}

}  // namespace pelko
