#pragma once
// The model evaluation as CSV tables: pelko-cli model evaluate --format csv writes them one
// after another, the backtest window's モデル tab one per file.

#include <ostream>

#include "backtest/model_scores.h"

namespace pelko {

// model,races,log_likelihood_per_race,..._low,..._high,pseudo_r2,...,brier,...: one row per
// model in report order.
void write_model_figures_csv(std::ostream& out, const ModelEvaluation& evaluation);
// difference,value,low,high: combined − market in log-likelihood per race.
void write_model_difference_csv(std::ostream& out, const ModelEvaluation& evaluation);
// model,from,to,runners,predicted,observed,observed_low,observed_high: combined, then market.
void write_calibration_csv(std::ostream& out, const ModelEvaluation& evaluation);
// model,feature,value,standard_error: each fitted model's last period.
void write_coefficients_csv(std::ostream& out, const ModelEvaluation& evaluation);

}  // namespace pelko
