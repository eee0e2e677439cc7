#pragma once
// What the breakdowns and the feature impact need of a predicted race, read from the
// prediction window's own state after its run: where and which race it was, its field,
// the pick, and the finish of each feature's top-ranked runners.

#include <array>
#include <string>

#include "analysis/analysis_tables.h"
#include "backtest/race_outcome.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// Venue and race number from outcome.race_file (YYYYMMDDVVRR.dat), the race name from the
// race header (Label5), the field size, and the pick.
void describe_race(const RaceWorkingSet& set, const AnalysisTables& tables,
                   const std::string& Label5, RaceOutcome& outcome);

// outcome.features: per feature, the runner rows whose cell holds a number ranked by it,
// highest first, ties by the lower row.
void rank_features(const Grid& MSFlexGrid4, const Grid& MSFlexGrid11, const RaceWorkingSet& set,
                   RaceOutcome& outcome);

// The features' names, the headers of their columns.
const std::array<std::string, kImpactFeatureCount>& impact_feature_names();

}  // namespace pelko
