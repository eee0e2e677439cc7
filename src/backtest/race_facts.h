#pragma once
// What the breakdowns and the feature impact need of a predicted race, read from the
// prediction's typed result: where and which race it was, its field, the pick, and the
// finish of each feature's top-ranked runners.

#include <array>
#include <string>

#include "backtest/race_outcome.h"
#include "prediction/prediction_result.h"

namespace pelko {

// Venue, race number and name from the race's facts, the field size, and the pick.
void describe_race(const PredictionResult& result, RaceOutcome& outcome);

// outcome.features: per feature (the nine deviations, then 合計偏差値), the runners whose
// cell holds a number ranked by it, highest first, ties by the lower row.
void rank_features(const PredictionResult& result, RaceOutcome& outcome);

// The features' names, the headers of their columns.
const std::array<std::string, kImpactFeatureCount>& impact_feature_names();

}  // namespace pelko
