#pragma once
// What a backtest covers and how each race is predicted.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backtest/refit_period.h"
#include "common/result.h"

namespace pelko {

// Conditions a backtest can be broken down by.
enum class BreakdownKey { year, venue, month, field, pick_popularity };
inline constexpr int kBreakdownKeyCount = 5;

struct BacktestOptions {
    // Race dates, inclusive, as YYYYMMDD; unset means no bound.
    std::optional<int> from_date;
    std::optional<int> to_date;
    // N, the number of combinations listed (the window's 点予想); 18 as the window opens.
    int points = 18;
    // When set: the odds filter with this threshold and a re-analysis, as the window's
    // "re-analyse by default" does (PredictionRequest::reanalyse_by_default).
    std::optional<std::string> odds_filter;
    // Also compute quinella and wide for every N from 1 to 18.
    bool sweep = false;
    // Also the summary per group of races of each of these conditions (each key once).
    std::vector<BreakdownKey> breakdowns;
    // Also the impact of each feature's rank on winning.
    bool impact = false;
    // Also the model's bets (ValueKind) from the walk-forward `combined` probabilities: with a
    // threshold T, win_value bets on every starter whose probability times odds is at least
    // T (a number above 0); with the value sweep, win_value at each T from 0.8 to 2.0.
    std::optional<double> value_threshold;
    bool value_sweep = false;
    RefitPeriod value_refit = RefitPeriod::month;
    // A refit period with fewer earlier fittable races gives its races no probabilities.
    int value_min_training_races = 500;
    bool value_bets() const { return value_threshold.has_value() || value_sweep; }
    // Worker threads; 0 means one per core. The report does not depend on it.
    unsigned threads = 0;
    // Seed of the bootstrap resampling.
    unsigned long long bootstrap_seed = 20000105;
    int bootstrap_resamples = 2000;
    // Ask the disk for the coming race days' store files ahead of the workers; changes
    // nothing but the time of a run on a cold page cache.
    bool read_ahead = true;
    // Where the races' records are packed between runs (default_record_cache_root()); empty:
    // every record is read from the store. Changes nothing but the time of a run.
    std::filesystem::path record_cache;
    // Read every record from the store and compare each race's pack with it: a pack that
    // differs is deleted and named (BacktestReport::differing_packs).
    bool verify_cache = false;
};

// The refusal of options as a user gave them, in this order: the first date after the last
// (backtest_period_reversed), points outside 1 to 18 (backtest_points_out_of_range), an odds
// threshold that is not a number (odds_threshold_not_a_number). The backtest window and
// pelko-cli backtest both check through it.
Result<void> check_backtest_options(const BacktestOptions& options);

}  // namespace pelko
