#pragma once
// The walk-forward rule of the model evaluation: each refit period's races are predicted by
// fits on the races strictly before the period's first day, so no probability sees its own
// race or a later one.

#include <array>
#include <optional>
#include <vector>

#include "backtest/refit_period.h"
#include "model/conditional_logit.h"
#include "model/model_kind.h"
#include "model/race_inputs.h"

namespace pelko {

// A race of the store as the models take it, with its day.
struct DatedRace {
    int date = 0;  // YYYYMMDD
    RaceInputs inputs;
};

struct WalkForwardOptions {
    // When set, only this model is fitted and predicted (and uniform, which needs no fit);
    // the other models' probabilities stay empty.
    std::optional<ModelKind> only = std::nullopt;
    int from = 0;  // YYYYMMDD; 0: from the first race
    int to = 0;    // YYYYMMDD; 0: to the last race
    RefitPeriod refit = RefitPeriod::month;
    int train_years = 0;  // 0: every earlier race
    int min_training_races = 500;
    unsigned threads = 1;
    // Each model's fit starts from its fit of the period before, which is close: fewer
    // Newton steps to the same estimate.
    bool warm_start = true;
};

// One evaluated race: each model's probabilities over its starters, and the observed share
// of the win (1/k for each of k winners, 0 for the others).
struct PredictedRace {
    int date = 0;
    std::size_t race = 0;  // its index in the races walked
    std::array<std::vector<double>, kModelKindCount> p;
    std::vector<double> won;
};

struct WalkForward {
    std::vector<PredictedRace> races;
    int periods_fitted = 0;
    int periods_skipped = 0;  // fewer than min_training_races earlier fittable races
    // Each fitted model's fit of the last fitted period (uniform's stays empty).
    std::array<LogitFit, kModelKindCount> last_fits;
};

// The first day of the period holding `date`.
int period_start(int date, RefitPeriod refit);

// `races` in order of date. Races of the range that are not fittable (fewer than two
// starters, no winner among them) are left out.
WalkForward walk_forward(const std::vector<DatedRace>& races, const WalkForwardOptions& options);

}  // namespace pelko
