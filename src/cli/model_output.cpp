#include "cli/model_output.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace pelko {

namespace {

using Json = nlohmann::ordered_json;

Json number(double value) { return std::isnan(value) ? Json() : Json(value); }

Json interval_json(const Interval& interval) {
    return {{"low", number(interval.low)}, {"high", number(interval.high)}};
}

// The models in report order, with the calibrated ones named.
const ModelFigures& figures_of(const ModelEvaluation& e, ModelKind kind) {
    return e.models[static_cast<int>(kind)];
}

Json calibration_json(const std::vector<CalibrationBin>& bins) {
    Json rows = Json::array();
    for (const CalibrationBin& bin : bins)
        rows.push_back({{"from", bin.from},
                        {"to", bin.to},
                        {"runners", bin.runners},
                        {"predicted", number(bin.predicted)},
                        {"observed", number(bin.observed)},
                        {"observed_ci", interval_json(bin.observed_ci)}});
    return rows;
}

std::string fixed(double value, int decimals) {
    if (std::isnan(value)) return "-";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string range(const Interval& interval, int decimals) {
    if (std::isnan(interval.low)) return "-";
    return fixed(interval.low, decimals) + " to " + fixed(interval.high, decimals);
}

// CSV fields: numbers as printed with %.17g (they read back the same), NaN as empty.
std::string field(double value) {
    if (std::isnan(value)) return "";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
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
        const std::string bounds = fixed(100 * bin.from, 1) + "-" + fixed(100 * bin.to, 1) + "%";
        std::snprintf(line, sizeof line, "%-14s %8d %10s %9s %-22s\n", bounds.c_str(), bin.runners,
                      fixed(bin.predicted, 4).c_str(), fixed(bin.observed, 4).c_str(),
                      range(bin.observed_ci, 4).c_str());
        out << line;
    }
}

}  // namespace

void print_model_evaluation_text(std::ostream& out, const ModelEvaluation& e) {
    out << "Periods: " << e.periods_fitted << " fitted, " << e.periods_skipped
        << " skipped (fewer than 500 earlier races)\n"
        << "Each period predicted by fits on the races before it; intervals are 95 % bootstrap "
           "intervals over races.\n\n";
    char line[200];
    std::snprintf(line, sizeof line, "%-12s %6s %9s %-20s %8s %-18s %7s %-16s\n", "model", "races",
                  "ll/race", "95% interval", "R2", "95% interval", "brier", "95% interval");
    out << line;
    for (ModelKind kind : kModelKinds) {
        const ModelFigures& m = figures_of(e, kind);
        std::snprintf(line, sizeof line, "%-12s %6d %9s %-20s %8s %-18s %7s %-16s\n",
                      std::string(model_name(kind)).c_str(), m.races,
                      fixed(m.log_likelihood_per_race, 4).c_str(),
                      range(m.log_likelihood_per_race_ci, 4).c_str(), fixed(m.pseudo_r2, 4).c_str(),
                      range(m.pseudo_r2_ci, 4).c_str(), fixed(m.brier, 4).c_str(),
                      range(m.brier_ci, 4).c_str());
        out << line;
    }
    out << "\ncombined - market, log-likelihood per race: " << fixed(e.combined_minus_market, 4)
        << " (95 % interval " << range(e.combined_minus_market_ci, 4) << ")\n";
    calibration_text(out, "combined", e.calibration_combined);
    calibration_text(out, "market", e.calibration_market);
    for (ModelKind kind : kModelKinds) {
        const auto& rows = e.coefficients[static_cast<int>(kind)];
        if (rows.empty()) continue;
        out << "\ncoefficients of " << model_name(kind) << " (last period)\n";
        for (const CoefficientRow& row : rows) {
            std::snprintf(line, sizeof line, "%-22s %10s %10s\n", row.name.c_str(),
                          fixed(row.value, 4).c_str(),
                          std::isnan(row.standard_error) ? "not estimable"
                                                         : fixed(row.standard_error, 4).c_str());
            out << line;
        }
    }
}

void print_model_evaluation_json(std::ostream& out, const ModelEvaluation& e) {
    Json doc;
    doc["models"] = Json::object();
    for (ModelKind kind : kModelKinds) {
        const ModelFigures& m = figures_of(e, kind);
        doc["models"][std::string(model_name(kind))] = {
            {"races", m.races},
            {"log_likelihood_per_race", number(m.log_likelihood_per_race)},
            {"log_likelihood_per_race_ci", interval_json(m.log_likelihood_per_race_ci)},
            {"pseudo_r2", number(m.pseudo_r2)},
            {"pseudo_r2_ci", interval_json(m.pseudo_r2_ci)},
            {"brier", number(m.brier)},
            {"brier_ci", interval_json(m.brier_ci)}};
    }
    doc["difference"] = {{"combined_minus_market", number(e.combined_minus_market)},
                         {"combined_minus_market_ci", interval_json(e.combined_minus_market_ci)}};
    doc["calibration"] = {{"combined", calibration_json(e.calibration_combined)},
                          {"market", calibration_json(e.calibration_market)}};
    doc["periods"] = {{"fitted", e.periods_fitted}, {"skipped", e.periods_skipped}};
    doc["coefficients"] = Json::object();
    for (ModelKind kind : kModelKinds) {
        const auto& rows = e.coefficients[static_cast<int>(kind)];
        if (rows.empty()) continue;
        Json list = Json::array();
        for (const CoefficientRow& row : rows)
            list.push_back({{"name", row.name},
                            {"value", row.value},
                            {"standard_error", number(row.standard_error)}});
        doc["coefficients"][std::string(model_name(kind))] = std::move(list);
    }
    out << doc.dump(2) << "\n";
}

void print_model_evaluation_csv(std::ostream& out, const ModelEvaluation& e) {
    out << "model,races,log_likelihood_per_race,log_likelihood_per_race_low,"
           "log_likelihood_per_race_high,pseudo_r2,pseudo_r2_low,pseudo_r2_high,brier,brier_low,"
           "brier_high\n";
    for (ModelKind kind : kModelKinds) {
        const ModelFigures& m = figures_of(e, kind);
        out << model_name(kind) << "," << m.races << "," << field(m.log_likelihood_per_race) << ","
            << field(m.log_likelihood_per_race_ci.low) << ","
            << field(m.log_likelihood_per_race_ci.high) << "," << field(m.pseudo_r2) << ","
            << field(m.pseudo_r2_ci.low) << "," << field(m.pseudo_r2_ci.high) << ","
            << field(m.brier) << "," << field(m.brier_ci.low) << "," << field(m.brier_ci.high)
            << "\n";
    }
    out << "\ndifference,value,low,high\ncombined_minus_market," << field(e.combined_minus_market)
        << "," << field(e.combined_minus_market_ci.low) << ","
        << field(e.combined_minus_market_ci.high) << "\n";
    out << "\nmodel,from,to,runners,predicted,observed,observed_low,observed_high\n";
    for (auto [name, bins] : {std::pair{"combined", &e.calibration_combined},
                              std::pair{"market", &e.calibration_market}})
        for (const CalibrationBin& bin : *bins)
            out << name << "," << field(bin.from) << "," << field(bin.to) << "," << bin.runners
                << "," << field(bin.predicted) << "," << field(bin.observed) << ","
                << field(bin.observed_ci.low) << "," << field(bin.observed_ci.high) << "\n";
    out << "\nmodel,feature,value,standard_error\n";
    for (ModelKind kind : kModelKinds)
        for (const CoefficientRow& row : e.coefficients[static_cast<int>(kind)])
            out << model_name(kind) << "," << row.name << "," << field(row.value) << ","
                << field(row.standard_error) << "\n";
}

}  // namespace pelko
