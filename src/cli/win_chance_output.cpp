/*
 * Prints a ModelPrediction's win chances per runner in four ways: as JSON, as an aligned text
 * table, as a CSV section, or as extra columns of the runners CSV. Chances are matched to the
 * result's runners by position to find each horse name. The text table rounds to fixed decimals.
 * The CSV section and the extra columns use round-trip text so the doubles read back exactly. A
 * missing value is null in JSON and an empty field elsewhere.
 */
#include "cli/win_chance_output.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/terminal_text.h"
#include "common/csv.h"
#include "common/padded_text.h"

namespace pelko {

namespace {

using nlohmann::json;

json number_or_null(const std::optional<double>& value) {
    return value ? json(*value) : json(nullptr);
}

// The shortest text that reads back to the same double; empty when there is none.
std::string exact(const std::optional<double>& value) {
    if (!value) return {};
    char buffer[32];
    // Without a format argument, to_chars picks that shortest form; 32 bytes hold the longest such
    // text of a double.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *value).ptr);
}

std::string fixed(const std::optional<double>& value, int decimals) {
    if (!value) return {};
    char buffer[32];
    // snprintf rounds to the given decimals: fixed(0.123456, 2) is "0.12".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, *value);
    return buffer;
}

std::string runner_name(const PredictionResult& result, std::size_t index) {
    // Names lose their trailing blanks; an index past the result's runners gives an empty name.
    return index < result.runners.size()
               ? std::string(without_trailing_blanks(result.runners[index].name.text))
               : std::string();
}

std::string title(const ModelPrediction& prediction) {
    return std::string(model_name(prediction.chances.model)) + " (" + prediction.file + ", " +
           std::to_string(prediction.trained_from) + "-" + std::to_string(prediction.trained_to) +
           ")";
}

}  // namespace

json model_prediction_json(const ModelPrediction& prediction) {
    json runners = json::array();
    for (const RunnerChance& chance : prediction.chances.runners) {
        runners.push_back({{"row", chance.row},
                           {"horse_no", chance.horse_no},
                           {"probability", number_or_null(chance.probability)},
                           {"fair_odds", number_or_null(chance.fair_odds)},
                           {"odds", number_or_null(chance.odds)},
                           {"value", number_or_null(chance.value)}});
    }
    return {{"file", prediction.file},
            {"kind", model_name(prediction.chances.model)},
            {"trained_from", prediction.trained_from},
            {"trained_to", prediction.trained_to},
            {"runners", runners}};
}

void print_model_prediction_text(std::ostream& out, const ModelPrediction& prediction,
                                 const PredictionResult& result) {
    out << "\n勝率 " << escape_controls(title(prediction)) << "\n";
    std::vector<std::array<std::string, 6>> rows;
    rows.push_back({"馬番", "馬名", "勝率(%)", "適正オッズ", "オッズ", "期待値"});
    const auto& runners = prediction.chances.runners;
    for (std::size_t i = 0; i < runners.size(); ++i) {
        const RunnerChance& chance = runners[i];
        // probability is a fraction shown as a percentage: 0.1234 becomes 12.34, printed as
        // "12.3".
        const std::optional<double> percent =
            chance.probability ? std::optional(*chance.probability * 100) : std::nullopt;
        rows.push_back({std::to_string(chance.horse_no), escape_controls(runner_name(result, i)),
                        fixed(percent, 1), fixed(chance.fair_odds, 1), fixed(chance.odds, 1),
                        fixed(chance.value, 2)});
    }
    // Each column's width is the largest display width in it, header included, so wide headers and
    // names still line up.
    std::array<int, 6> widths{};
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], display_width(row[c]));
    // The header row and the name column are left-justified, which can leave trailing blanks on a
    // line; those are trimmed before it is printed.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string line;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) line += ' ';
            // Figures right-aligned below their headers, as the grids print them.
            line += pad_to_width(rows[r][c], widths[c], r > 0 && c != 1);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

void print_model_prediction_csv(std::ostream& out, const ModelPrediction& prediction,
                                const PredictionResult& result) {
    // Starts with a blank line and a "# model" marker so the section can follow the runners table
    // in one CSV stream; key,value lines come before the runner rows.
    out << "\n# model\n"
        << "file," << csv_field(prediction.file) << "\n"
        << "kind," << model_name(prediction.chances.model) << "\n"
        << "trained_from," << prediction.trained_from << "\n"
        << "trained_to," << prediction.trained_to << "\n"
        << "row,horse_no,name,probability,fair_odds,odds,value\n";
    const auto& runners = prediction.chances.runners;
    for (std::size_t i = 0; i < runners.size(); ++i) {
        const RunnerChance& chance = runners[i];
        out << chance.row << "," << chance.horse_no << "," << csv_field(runner_name(result, i))
            << "," << exact(chance.probability) << "," << exact(chance.fair_odds) << ","
            << exact(chance.odds) << "," << exact(chance.value) << "\n";
    }
}

// Lists the same four fields, in the same order, that model_columns appends to each runner line.
std::string model_columns_header() { return ",model,probability,fair_odds,value"; }

std::string model_columns(const ModelPrediction& prediction, const RunnerChance& chance) {
    return "," + std::string(model_name(prediction.chances.model)) + "," +
           exact(chance.probability) + "," + exact(chance.fair_odds) + "," + exact(chance.value);
}

}  // namespace pelko
