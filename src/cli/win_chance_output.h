#pragma once
// What `pelko-cli predict --model` adds to each output: per runner the win probability,
// fair odds (1/p), the odds and the value p × odds, under the model file's combined model
// (every starter has odds) or fundamental (without fair odds or value).

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "model/win_chances.h"
#include "prediction/prediction_result.h"

namespace pelko {

struct ModelPrediction {
    std::string file;  // the model file as given
    int trained_from = 0;
    int trained_to = 0;
    WinChances chances;
};

// {"file", "kind", "trained_from", "trained_to", "runners": [{"row", "horse_no",
//  "probability", "fair_odds", "odds", "value"}]}, null where a figure is missing.
nlohmann::json model_prediction_json(const ModelPrediction& prediction);

// A titled table after the grids: 馬番, 馬名, 勝率(%), 適正オッズ, オッズ, 期待値.
void print_model_prediction_text(std::ostream& out, const ModelPrediction& prediction,
                                 const PredictionResult& result);

// A section "# model" after the grids' sections: the model, then a table of the runners.
void print_model_prediction_csv(std::ostream& out, const ModelPrediction& prediction,
                                const PredictionResult& result);

// The columns --runners adds, each beginning with a comma: model, probability, fair_odds, value.
std::string model_columns_header();
std::string model_columns(const ModelPrediction& prediction, const RunnerChance& chance);

}  // namespace pelko
