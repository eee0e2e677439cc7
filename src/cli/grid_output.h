#pragma once
// The prediction window's model printed by pelko-cli predict: as text for a person at a
// terminal, as JSON (the labels and the 22 grids as the window holds them, and the race as
// its typed result reads), or as CSV (the 22 grids, or one table of the runners).

#include <ostream>

#include "cli/win_chance_output.h"
#include "prediction/prediction_result.h"

namespace pelko {

class Kensyou;

// `model`, given with --model, adds the runners' win probabilities after what is printed
// without it, which keeps its bytes.

enum class GridFormat { text, json, csv };

void print_text(std::ostream& out, const Kensyou& model, const PredictionResult& result,
                bool colour, const ModelPrediction* chances = nullptr);
// With `chances`, the key "model" beside "labels", "grids" and "race".
void print_json(std::ostream& out, const Kensyou& model, const PredictionResult& result,
                const ModelPrediction* chances = nullptr);
void print_csv(std::ostream& out, const Kensyou& model, const PredictionResult& result,
               const ModelPrediction* chances = nullptr);

}  // namespace pelko
