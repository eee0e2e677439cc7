/*
 * Writes the ModelEvaluation as four separate CSV tables, each a fixed header line followed by
 * rows whose fields are in the header's order. Every double goes through csv_number, so NaN
 * figures become empty fields. Models are written in kModelKinds order and indexed into the
 * evaluation's arrays by their enum value.
 */
#include "backtest/model_evaluation_csv.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace pelko {

namespace {

// Numbers as printed with %.17g (they read back the same), NaN as an empty field.
std::string csv_number(double value) {
    // NaN is tested first because snprintf would print it as text instead of leaving the field
    // empty.
    if (std::isnan(value)) return "";
    char buffer[48];
    // Seventeen significant digits are enough for any double to read back to the same value, and
    // 48 characters hold the longest such output with its sign and exponent.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

}  // namespace

void write_model_figures_csv(std::ostream& out, const ModelEvaluation& e) {
    out << "model,races,log_likelihood_per_race,log_likelihood_per_race_low,"
           "log_likelihood_per_race_high,pseudo_r2,pseudo_r2_low,pseudo_r2_high,brier,brier_low,"
           "brier_high\n";
    for (ModelKind kind : kModelKinds) {
        const ModelFigures& m = e.models[static_cast<int>(kind)];
        out << model_name(kind) << "," << m.races << "," << csv_number(m.log_likelihood_per_race)
            << "," << csv_number(m.log_likelihood_per_race_ci.low) << ","
            << csv_number(m.log_likelihood_per_race_ci.high) << "," << csv_number(m.pseudo_r2)
            << "," << csv_number(m.pseudo_r2_ci.low) << "," << csv_number(m.pseudo_r2_ci.high)
            << "," << csv_number(m.brier) << "," << csv_number(m.brier_ci.low) << ","
            << csv_number(m.brier_ci.high) << "\n";
    }
}

void write_model_difference_csv(std::ostream& out, const ModelEvaluation& e) {
    out << "difference,value,low,high\ncombined_minus_market,"
        << csv_number(e.combined_minus_market) << "," << csv_number(e.combined_minus_market_ci.low)
        << "," << csv_number(e.combined_minus_market_ci.high) << "\n";
}

void write_calibration_csv(std::ostream& out, const ModelEvaluation& e) {
    out << "model,from,to,runners,predicted,observed,observed_low,observed_high\n";
    // Each table name is paired with a pointer, so the two bin vectors are not copied; all
    // combined bins are written before all market bins.
    for (auto [name, bins] : {std::pair{"combined", &e.calibration_combined},
                              std::pair{"market", &e.calibration_market}})
        for (const CalibrationBin& bin : *bins)
            out << name << "," << csv_number(bin.from) << "," << csv_number(bin.to) << ","
                << bin.runners << "," << csv_number(bin.predicted) << ","
                << csv_number(bin.observed) << "," << csv_number(bin.observed_ci.low) << ","
                << csv_number(bin.observed_ci.high) << "\n";
}

void write_coefficients_csv(std::ostream& out, const ModelEvaluation& e) {
    out << "model,feature,value,standard_error\n";
    // A model with no coefficient rows writes nothing, so some models may be absent from this
    // table.
    for (ModelKind kind : kModelKinds)
        for (const CoefficientRow& row : e.coefficients[static_cast<int>(kind)])
            out << model_name(kind) << "," << row.name << "," << csv_number(row.value) << ","
                << csv_number(row.standard_error) << "\n";
}

}  // namespace pelko
