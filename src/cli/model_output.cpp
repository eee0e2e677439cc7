/*
 * Writes a ModelEvaluation in three forms. The text form prints the periods, one fixed-width row
 * per model in kModelKinds order, the combined-minus-market difference, two calibration tables,
 * and the last period's coefficients for each model that has any. The JSON form carries the same
 * figures under models, difference, calibration, periods and coefficients, with NaN written as
 * null. The CSV form hands each section to its writer and puts an empty line between sections.
 */
#include "cli/model_output.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "backtest/model_evaluation_csv.h"

namespace pelko {

namespace {

using Json = nlohmann::ordered_json;

// JSON has no NaN, so an undefined figure becomes null.
Json json_number(double value) { return std::isnan(value) ? Json() : Json(value); }

Json bounds_json(const Interval& interval) {
    return {{"low", json_number(interval.low)}, {"high", json_number(interval.high)}};
}

// The models in report order, with the calibrated ones named.
const ModelFigures& figures_of(const ModelEvaluation& e, ModelKind kind) {
    // Indexes models by the enum's integer value, so the vector's order has to follow ModelKind's.
    return e.models[static_cast<int>(kind)];
}

Json calibration_json(const std::vector<CalibrationBin>& bins) {
    Json rows = Json::array();
    for (const CalibrationBin& bin : bins)
        rows.push_back({{"from", bin.from},
                        {"to", bin.to},
                        {"runners", bin.runners},
                        {"predicted", json_number(bin.predicted)},
                        {"observed", json_number(bin.observed)},
                        {"observed_ci", bounds_json(bin.observed_ci)}});
    return rows;
}

// NaN prints as "-"; otherwise fixed decimals are used, so 2.71828 with 4 places gives "2.7183".
std::string decimal_text(double value, int places) {
    if (std::isnan(value)) return "-";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    return buffer;
}

std::string range_text(const Interval& interval, int decimals) {
    // An interval whose low bound is NaN prints as a single "-" instead of "- to -".
    if (std::isnan(interval.low)) return "-";
    return decimal_text(interval.low, decimals) + " to " + decimal_text(interval.high, decimals);
}

void calibration_text(std::ostream& out, const char* name,
                      const std::vector<CalibrationBin>& bins) {
    out << "\ncalibration of " << name
        << " (observed win rate against predicted, 95 % Wilson interval)\n";
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %8s %10s %9s %-22s\n", "predicted", "runners", "mean",
                  "observed", "95% interval");
    out << line;
    for (const CalibrationBin& bin : bins) {
        // Bin bounds are fractions shown as percentages: from 0.05 to 0.1 gives "5.0-10.0%".
        const std::string bounds =
            decimal_text(100 * bin.from, 1) + "-" + decimal_text(100 * bin.to, 1) + "%";
        std::snprintf(line, sizeof line, "%-14s %8d %10s %9s %-22s\n", bounds.c_str(), bin.runners,
                      decimal_text(bin.predicted, 4).c_str(), decimal_text(bin.observed, 4).c_str(),
                      range_text(bin.observed_ci, 4).c_str());
        out << line;
    }
}

}  // namespace

void print_model_evaluation_text(std::ostream& out, const ModelEvaluation& e) {
    // Both period counts come from the evaluation; the text only states the skip rule beside them.
    out << "Periods: " << e.periods_fitted << " fitted, " << e.periods_skipped
        << " skipped (fewer than 500 earlier races)\n"
        << "Each period predicted by fits on the races before it; intervals are 95 % bootstrap "
           "intervals over races.\n\n";
    char line[200];
    std::snprintf(line, sizeof line, "%-12s %6s %9s %-20s %8s %-18s %7s %-16s\n", "model", "races",
                  "ll/race", "95% interval", "R2", "95% interval", "brier", "95% interval");
    out << line;
    // kModelKinds sets the row order of the table.
    for (ModelKind kind : kModelKinds) {
        const ModelFigures& m = figures_of(e, kind);
        std::snprintf(line, sizeof line, "%-12s %6d %9s %-20s %8s %-18s %7s %-16s\n",
                      std::string(model_name(kind)).c_str(), m.races,
                      decimal_text(m.log_likelihood_per_race, 4).c_str(),
                      range_text(m.log_likelihood_per_race_ci, 4).c_str(),
                      decimal_text(m.pseudo_r2, 4).c_str(), range_text(m.pseudo_r2_ci, 4).c_str(),
                      decimal_text(m.brier, 4).c_str(), range_text(m.brier_ci, 4).c_str());
        out << line;
    }
    out << "\ncombined - market, log-likelihood per race: "
        << decimal_text(e.combined_minus_market, 4) << " (95 % interval "
        << range_text(e.combined_minus_market_ci, 4) << ")\n";
    calibration_text(out, "combined", e.calibration_combined);
    calibration_text(out, "market", e.calibration_market);
    for (ModelKind kind : kModelKinds) {
        const auto& rows = e.coefficients[static_cast<int>(kind)];
        // A model with no coefficient rows gets no table.
        if (rows.empty()) continue;
        out << "\ncoefficients of " << model_name(kind) << " (last period)\n";
        for (const CoefficientRow& row : rows) {
            // A NaN standard error reads "not estimable" rather than the "-" that decimal_text
            // would give.
            std::snprintf(line, sizeof line, "%-22s %10s %10s\n", row.name.c_str(),
                          decimal_text(row.value, 4).c_str(),
                          std::isnan(row.standard_error)
                              ? "not estimable"
                              : decimal_text(row.standard_error, 4).c_str());
            out << line;
        }
    }
}

void print_model_evaluation_json(std::ostream& out, const ModelEvaluation& e) {
    Json doc;
    // ordered_json keeps keys in insertion order, so the document reads models, difference,
    // calibration, periods, coefficients.
    doc["models"] = Json::object();
    for (ModelKind kind : kModelKinds) {
        const ModelFigures& m = figures_of(e, kind);
        doc["models"][std::string(model_name(kind))] = {
            {"races", m.races},
            {"log_likelihood_per_race", json_number(m.log_likelihood_per_race)},
            {"log_likelihood_per_race_ci", bounds_json(m.log_likelihood_per_race_ci)},
            {"pseudo_r2", json_number(m.pseudo_r2)},
            {"pseudo_r2_ci", bounds_json(m.pseudo_r2_ci)},
            {"brier", json_number(m.brier)},
            {"brier_ci", bounds_json(m.brier_ci)}};
    }
    doc["difference"] = {{"combined_minus_market", json_number(e.combined_minus_market)},
                         {"combined_minus_market_ci", bounds_json(e.combined_minus_market_ci)}};
    doc["calibration"] = {{"combined", calibration_json(e.calibration_combined)},
                          {"market", calibration_json(e.calibration_market)}};
    doc["periods"] = {{"fitted", e.periods_fitted}, {"skipped", e.periods_skipped}};
    // coefficients stays an empty object rather than being absent when no model has rows.
    doc["coefficients"] = Json::object();
    for (ModelKind kind : kModelKinds) {
        const auto& rows = e.coefficients[static_cast<int>(kind)];
        if (rows.empty()) continue;
        Json list = Json::array();
        for (const CoefficientRow& row : rows)
            list.push_back({{"name", row.name},
                            {"value", row.value},
                            {"standard_error", json_number(row.standard_error)}});
        doc["coefficients"][std::string(model_name(kind))] = std::move(list);
    }
    // Indented by two spaces, unlike the import's one-line JSON.
    out << doc.dump(2) << "\n";
}

void print_model_evaluation_csv(std::ostream& out, const ModelEvaluation& e) {
    // Each section is followed by one empty line, except the last.
    write_model_figures_csv(out, e);
    out << "\n";
    write_model_difference_csv(out, e);
    out << "\n";
    write_calibration_csv(out, e);
    out << "\n";
    write_coefficients_csv(out, e);
}

}  // namespace pelko
