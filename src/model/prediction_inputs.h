#pragma once
// A race's model inputs read from its plain prediction (no odds filter, no edits): the choice
// set, each starter's figures, the jockey whose earlier rides give its rate, and the rides
// the race adds to every jockey's history.

#include <string>
#include <vector>

#include "model/jockey_history.h"
#include "model/race_inputs.h"
#include "prediction/prediction_result.h"
#include "race/race_working_set.h"

namespace pelko {

struct ModelSource {
    int date = 0;  // YYYYMMDD
    // Without the jockey's earlier rate, which needs every race's rides (add_jockey_rates).
    RaceInputs inputs;
    std::vector<std::string> jockey_codes;  // per starter; empty without one
    std::vector<JockeyRide> rides;          // every runner of the race that finished
};

// The starters: the runners not marked 取消 and, when the race has a result, with a
// finishing position; the winners those placed 1. `set` is the working set of the same run
// (it holds the jockeys' codes).
ModelSource read_model_source(const PredictionResult& result, const RaceWorkingSet& set,
                              int race_date);

// Each starter's jockey's top-two rate over the days before the race.
void add_jockey_rates(ModelSource& source, const JockeyHistory& history);

}  // namespace pelko
