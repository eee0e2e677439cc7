/*
 * Turns a PredictionResult into the JSON race object and the runners CSV table. A cell becomes a
 * text, value and state triple in JSON, or just its text in CSV. The index, feature and deviation
 * groups take their keys and column names from the same arrays (index_cell_names, feature_names,
 * deviation_names), so both outputs name the cells alike. print_runners_csv can append the
 * win-chance columns from win_chance_output, matching model runners to result runners by position.
 */
#include "cli/race_output.h"

#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "common/csv.h"
#include "common/numeric_value.h"
#include "prediction/prediction_face.h"

namespace pelko {
namespace {

using nlohmann::json;

// Falls back to "empty" for a value outside the three enumerators, so every cell gets a state
// string.
const char* state_name(CellState state) {
    switch (state) {
        case CellState::value:
            return "value";
        case CellState::empty:
            return "empty";
        case CellState::excluded:
            return "excluded";
    }
    return "empty";
}

// value holds the parsed number only when the cell read as one; otherwise it is JSON null, even
// when the text is not empty.
json cell_json(const CellReading& cell) {
    return {{"text", cell.text},
            {"value", cell.is_number ? json(cell.value) : json(nullptr)},
            {"state", state_name(cell.state)}};
}

// Pairs names with cells by position and stops at the shorter of the two, so extra cells or extra
// names are dropped rather than read past.
template <std::size_t N>
json named_cells(const std::array<std::string_view, N>& names, std::span<const CellReading> cells) {
    json object = json::object();
    for (std::size_t k = 0; k < N && k < cells.size(); ++k) {
        object[std::string(names[k])] = cell_json(cells[k]);
    }
    return object;
}

json runner_json(const RunnerFigures& runner) {
    return {
        {"row", runner.row},
        {"horse_no", cell_json(runner.horse_no)},
        {"bracket", cell_json(runner.bracket)},
        {"name", cell_json(runner.name)},
        {"mark", cell_json(runner.mark)},
        {"index", named_cells(index_cell_names(), runner.index_cells)},
        {"features", named_cells(feature_names(), runner.features)},
        {"deviations", named_cells(deviation_names(), runner.deviations)},
        {"component_total", cell_json(runner.component_total)},
        {"total_deviation", cell_json(runner.total_deviation)},
        {"analysis_rank", cell_json(runner.analysis_rank)},
        {"odds", cell_json(runner.odds)},
        {"popularity", cell_json(runner.popularity)},
        {"finishing_position", cell_json(runner.finishing_position)},
        {"excluded", runner.excluded()},
    };
}

// Only the bracket quinella, quinella and wide lists carry popularity; win and place rows have
// pick and payout alone.
json payouts_json(const std::vector<PayoutRow>& rows, bool with_popularity) {
    json list = json::array();
    for (const PayoutRow& row : rows) {
        json slot = {{"pick", row.pick}, {"payout", row.payout}};
        if (with_popularity) slot["popularity"] = row.popularity;
        list.push_back(std::move(slot));
    }
    return list;
}

void add_cells(std::string& line, std::span<const CellReading> cells) {
    for (const CellReading& cell : cells) line += "," + csv_field(cell.text);
}

template <std::size_t N>
void add_names(std::string& line, const std::array<std::string_view, N>& names) {
    for (std::string_view name : names) line += "," + std::string(name);
}

}  // namespace

json race_json(const PredictionResult& result) {
    const RaceFacts& race = result.race;
    json runners = json::array();
    for (const RunnerFigures& runner : result.runners) runners.push_back(runner_json(runner));
    json bets = json::array();
    for (const BetRow& bet : result.bets) {
        bets.push_back({{"quinella_wide", bet.quinella_wide}, {"bracket", bet.bracket}});
    }
    const RacePayouts& payouts = result.payouts;
    // points is rounded to a whole number with std::lround, halves away from zero, so a value of
    // 2.5 becomes 3.
    return {
        {"file", race.race_file},
        {"date", race.date},
        {"venue_code", race.venue_code},
        {"venue", race.venue},
        {"race_number", race.race_number},
        {"name", race.name},
        {"date_text", race.date_text},
        {"title", race.title},
        {"post_time", race.post_time},
        {"points", std::lround(numeric_value(race.points))},
        {"has_result", result.has_result},
        {"runners", runners},
        {"bets", bets},
        {"results",
         {{"win", payouts_json(payouts.win, false)},
          {"place", payouts_json(payouts.place, false)},
          {"bracket_quinella", payouts_json(payouts.bracket_quinella, true)},
          {"quinella", payouts_json(payouts.quinella, true)},
          {"wide", payouts_json(payouts.wide, true)}}},
    };
}

void print_runners_csv(std::ostream& out, const PredictionResult& result,
                       const ModelPrediction* chances) {
    // The header's column count matches the lines only while each name array is as long as the
    // runner's matching span of index, feature or deviation cells.
    std::string header = "race_file,row,horse_no,bracket,name,mark";
    add_names(header, index_cell_names());
    add_names(header, feature_names());
    add_names(header, deviation_names());
    header += ",component_total,total_deviation,analysis_rank,popularity,finishing_position";
    if (chances) header += model_columns_header();
    out << header << "\n";
    for (std::size_t i = 0; i < result.runners.size(); ++i) {
        const RunnerFigures& runner = result.runners[i];
        std::string line = csv_field(result.race.race_file) + "," + std::to_string(runner.row);
        // One-element spans let the single cells go through add_cells, which quotes each text with
        // csv_field.
        add_cells(line, std::span(&runner.horse_no, 1));
        add_cells(line, std::span(&runner.bracket, 1));
        add_cells(line, std::span(&runner.name, 1));
        add_cells(line, std::span(&runner.mark, 1));
        add_cells(line, runner.index_cells);
        add_cells(line, runner.features);
        add_cells(line, runner.deviations);
        for (const CellReading* cell :
             {&runner.component_total, &runner.total_deviation, &runner.analysis_rank,
              &runner.popularity, &runner.finishing_position}) {
            add_cells(line, std::span(cell, 1));
        }
        // Model chances are matched to runners by position; a runner past the end of the model's
        // list gets a line without the model columns.
        if (chances && i < chances->chances.runners.size()) {
            line += model_columns(*chances, chances->chances.runners[i]);
        }
        out << line << "\n";
    }
}

}  // namespace pelko
