#pragma once
// Each runner's chance of winning the race the prediction window shows, under a model file:
// combined when every starter has odds, fundamental otherwise. The starters are the race's
// choice set as the models were fitted on it, less the runners the odds filter marked "*".

#include <optional>
#include <vector>

#include "model/jockey_history.h"
#include "model/model_file.h"
#include "model/model_kind.h"
#include "prediction/prediction_result.h"
#include "race/race_working_set.h"

namespace pelko {

struct RunnerChance {
    int row = 0;  // as RunnerFigures::row
    int horse_no = 0;
    // Empty for a runner outside the starters (marked "*", scratched, no finish in a race
    // with a result); the probabilities of the starters sum to 1.
    std::optional<double> probability;
    std::optional<double> fair_odds;  // 1 / probability; combined only
    std::optional<double> odds;       // the odds the index grid holds, when it holds a number
    std::optional<double> value;      // probability × odds; combined only
};

struct WinChances {
    ModelKind model = ModelKind::fundamental;  // combined or fundamental
    std::vector<RunnerChance> runners;         // in the order of PredictionResult::runners
};

// `result` read after the last action, `set` the working set of the same run (it holds the
// jockeys' codes), `history` the rides before the race's day.
WinChances win_chances(const PredictionResult& result, const RaceWorkingSet& set,
                       const ModelFile& model, const JockeyHistory& history);

}  // namespace pelko
