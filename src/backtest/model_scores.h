#pragma once
// How well the walk-forward probabilities did: per model the log-likelihood of the winners
// per race, McFadden's pseudo-R² against uniform and the Brier score, with 95 % intervals
// from one set of seeded resamples of the evaluated races shared by every model (so that
// the difference combined − market is paired), and the calibration of combined and market.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backtest/kind_summary.h"
#include "backtest/walk_forward.h"
#include "common/error.h"

namespace pelko {

struct ModelFigures {
    int races = 0;
    double log_likelihood_per_race = 0;
    Interval log_likelihood_per_race_ci;
    double pseudo_r2 = 0;
    Interval pseudo_r2_ci;
    double brier = 0;  // Σ_i (p_i − y_i)² over a race's starters, averaged over races
    Interval brier_ci;
};

// Starters whose predicted probability lies in [from, to) ([from, to] for the last bin).
// Every figure but `from`, `to` and `runners` is NaN for an empty bin.
struct CalibrationBin {
    double from = 0;
    double to = 0;
    int runners = 0;
    double predicted = 0;  // mean predicted probability
    double observed = 0;   // wins / runners, a dead heat's winners counting 1/k
    Interval observed_ci;  // Wilson 95 %
};

struct CoefficientRow {
    std::string name;
    double value = 0;
    double standard_error = 0;  // NaN when not estimable
};

struct ModelEvaluation {
    std::array<ModelFigures, kModelKindCount> models;
    double combined_minus_market = 0;  // log-likelihood per race
    Interval combined_minus_market_ci;
    std::vector<CalibrationBin> calibration_combined, calibration_market;
    int periods_fitted = 0;
    int periods_skipped = 0;
    std::array<std::vector<CoefficientRow>, kModelKindCount> coefficients;  // last period's
    // What of the store could not be read: the races it concerns are missing from the fits.
    std::vector<Error> unreadable;
};

// The bins' edges: [0, 2.5 %), [2.5, 5), [5, 10), [10, 20), [20, 35), [35 %, 100 %].
inline constexpr std::array<double, 7> kCalibrationEdges = {0, 0.025, 0.05, 0.1, 0.2, 0.35, 1};

// The Wilson score interval of a rate `observed` over n trials at 95 %.
Interval wilson_interval(double observed, int n);

std::vector<CalibrationBin> calibration(const std::vector<PredictedRace>& races, ModelKind kind);

// Resample b draws the races from its own stream seeded by `seed` and b, so the intervals
// do not depend on `threads`.
ModelEvaluation score_models(const WalkForward& walk, int resamples, std::uint64_t seed,
                             unsigned threads);

}  // namespace pelko
