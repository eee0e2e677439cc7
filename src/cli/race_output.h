#pragma once
// The typed result of a prediction as pelko-cli prints it: the "race" object of the JSON
// output, and the runners table of --format csv --runners.

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/win_chance_output.h"
#include "prediction/prediction_result.h"

namespace pelko {

// {"file", "date", "venue_code", "venue", "race_number", "name", "date_text", "title",
//  "post_time", "points", "has_result", "runners": [...], "bets": [...], "results": {...}};
// a cell is {"text", "value" (null unless the text is a number), "state"}.
nlohmann::json race_json(const PredictionResult& result);

// One header line of named columns, then one line per runner with the cells' texts; with
// `chances` (--model), the columns model, probability, fair_odds and value last.
void print_runners_csv(std::ostream& out, const PredictionResult& result,
                       const ModelPrediction* chances = nullptr);

}  // namespace pelko
