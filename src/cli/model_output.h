#pragma once
// The model evaluation as pelko-cli prints it: tables for reading, one JSON object, or CSV
// sections (models, difference, calibration, coefficients) separated by an empty line.

#include <ostream>

#include "backtest/model_scores.h"

namespace pelko {

void print_model_evaluation_text(std::ostream& out, const ModelEvaluation& evaluation);
void print_model_evaluation_json(std::ostream& out, const ModelEvaluation& evaluation);
void print_model_evaluation_csv(std::ostream& out, const ModelEvaluation& evaluation);

}  // namespace pelko
