#pragma once
// The typed face of the prediction window: a PredictionRequest carried out on its model as
// the user would (year, race, points, re-analysis by default, then the actions in order),
// and the PredictionResult read back from its grids and labels. The backtest, pelko-cli and
// the model layer use the window through these alone.
//
//     Kensyou model(app);
//     model.load();
//     if (Result<void> run = run_prediction(model, {"200001050511.dat", 5}); !run) ...
//     const PredictionResult result = read_prediction(model);
//     for (const RunnerFigures& runner : result.runners) use(runner.total_deviation.value);

#include <array>
#include <string_view>

#include "common/result.h"
#include "prediction/kensyou.h"
#include "prediction/prediction_request.h"
#include "prediction/prediction_result.h"

namespace pelko {

// Points out of range, an edit outside the index grid's editable cells, or an odds
// threshold (of an action or of the re-analysis by default) that is not a number: the
// request is refused before anything runs.
Result<void> check_prediction_request(const PredictionRequest& request);

// Everything up to the prediction run: the request checked, its year entered (unless it is
// the year entered last and lists the race), its race selected, the points set and the
// re-analysis by default ticked or not. race_not_stored when the year's list lacks the race;
// the listing's error when the year's folder is there but could not be listed.
Result<void> prepare_prediction(Kensyou& model, const PredictionRequest& request);

// One action, as the user would do it: an edit commits the text into the index grid's cell,
// an exclusion runs the odds filter with its threshold, a re-analysis runs the re-analysis.
void apply_prediction_action(Kensyou& model, const PredictionAction& action);

// prepare_prediction, the prediction run (with the request's odds, see PredictionRequest),
// then the actions in order. An odds sheet naming a horse the race lacks is refused
// (odds_file_unknown_horse) after the run, with nothing written and no action done.
Result<void> run_prediction(Kensyou& model, const PredictionRequest& request);

// How much of each runner read_prediction reads: every figure, or what scoring a race needs
// (horse number, odds, popularity, finishing position, the deviations, the totals and the
// rank), with bracket, name, mark, index cells and features left empty: a backtest reads
// thousands of races and half the cells.
enum class RunnerDetail { all, scoring };

// The grids and labels as they stand, typed.
PredictionResult read_prediction(const Kensyou& model);
// The same into `result`, reusing its buffers (a backtest reads race after race).
void read_prediction(const Kensyou& model, PredictionResult& result,
                     RunnerDetail detail = RunnerDetail::all);

// The text's reading: its state, its numeric value and whether it is wholly a number.
CellReading read_cell(std::string_view text);
void read_cell(std::string_view text, CellReading& reading);

// Names for scripts (pelko-cli's runners table and JSON) of the index cells, the features
// and the deviations, in their order.
const std::array<std::string_view, kIndexCellCount>& index_cell_names();
const std::array<std::string_view, kFeatureCount>& feature_names();
const std::array<std::string_view, kDeviationCount>& deviation_names();

// The headers the window shows over the deviation columns (５走平均 ... 調教) and over
// total_deviation (合計偏差値).
const std::array<std::string_view, kDeviationCount>& deviation_headers();
std::string_view total_deviation_header();

// The labels a run writes, by their control names, in the order pelko-cli prints them:
// Label3, Label4, Label5, Label9 (race header) and Label12 (points).
struct WindowLabel {
    std::string_view name;
    const std::string& text;
};
std::array<WindowLabel, 5> window_labels(const Kensyou& model);

}  // namespace pelko
