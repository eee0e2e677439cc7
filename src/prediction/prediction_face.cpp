/*
 * Drives the prediction window's model from a request and reads back what its grids show. The
 * whole request is checked first. prepare_prediction then lists the race's year and selects the
 * race, and run_prediction runs it, with or without an odds sheet, before applying the actions in
 * order. read_prediction copies the race header, runner rows, bets and payout grids into a result,
 * turning each cell into a reading through read_cell. The name and header arrays give each column
 * read a fixed label, in grid order.
 */
#include "prediction/prediction_face.h"

#include <algorithm>
#include <cmath>

#include "analysis/component_deviation.h"
#include "common/numeric_value.h"
#include "common/padded_text.h"
#include "display/feature_columns.h"
#include "display/race_list.h"
#include "prediction/cell_edit.h"
#include "prediction/odds_filter.h"

namespace pelko {
namespace {

// Where the figures stand in the grids.
constexpr int kHorseNoColumn = 0;                       // MSFlexGrid3, and every grid led by it
constexpr int kFirstIndexColumn = kFirstFeatureColumn;  // MSFlexGrid3 columns 3..11
constexpr int kOddsColumn = 10;                         // MSFlexGrid3
constexpr int kBracketColumn = 1;                       // MSFlexGrid15
constexpr int kNameColumn = 2;                          // MSFlexGrid15
constexpr int kPopularityColumn = 7;                    // MSFlexGrid15
constexpr int kMarkColumn = 8;                          // MSFlexGrid15
constexpr int kValueColumn = 1;  // MSFlexGrid10, MSFlexGrid11 and MSFlexGrid13

// The index grid's cells a user may type into: the non-fixed ones.
constexpr int kEditableRows = kMaxRunners;
// Together with kEditableRows, this bounds a cell edit in check_action before any run: rows 1 to
// kMaxRunners, columns 1 to 11.
constexpr int kEditableColumns = 11;

// Any non-digit anywhere makes the whole value 0, as does empty text: 12 gives 12, and 1a gives 0.
int digits_value(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

void read_race_facts(const Kensyou& model, RaceFacts& race) {
    race.race_file = model.Label1;
    const std::string& file = race.race_file;
    // The race file name is read by position: the date from its first 8 characters, the venue code
    // from the next 2 and the race number from the 2 after. A name shorter than 12 characters
    // gives an empty venue and race number 0, and one shorter than 8 gives date 0.
    race.date = file.size() >= 8 ? digits_value(std::string_view(file).substr(0, 8)) : 0;
    race.venue_code = file.size() >= 12 ? file.substr(8, 2) : std::string();
    race.venue = venue_text(race.venue_code);
    race.race_number = file.size() >= 12 ? digits_value(std::string_view(file).substr(10, 2)) : 0;
    // name drops trailing blanks, while race_name keeps the label as shown.
    race.name = without_trailing_blanks(model.Label5);
    race.date_text = model.Label3;
    race.title = model.Label4;
    race.race_name = model.Label5;
    race.post_time = model.Label9;
    race.points = model.grids.points.Label12;
}

void read_rank(int rank, CellReading& reading) {
    // A rank of 0 reads as an empty cell; any other rank reads as that number.
    if (rank == 0) {
        read_cell("", reading);
        return;
    }
    reading.text = std::to_string(rank);
    reading.value = rank;
    reading.state = CellState::value;
    reading.is_number = true;
}

// Bracket, name, mark, the index cells and the features.
void read_runner_details(const KensyouGrids& g, int r, RunnerFigures& runner) {
    read_cell(g.MSFlexGrid15.text(r, kBracketColumn), runner.bracket);
    read_cell(g.MSFlexGrid15.text(r, kNameColumn), runner.name);
    read_cell(g.MSFlexGrid15.text(r, kMarkColumn), runner.mark);
    runner.index_cells.resize(kIndexCellCount);
    // Index cell k comes from column kFirstIndexColumn + k, in the order of index_cell_names.
    for (int k = 0; k < kIndexCellCount; ++k) {
        read_cell(g.MSFlexGrid3.text(r, kFirstIndexColumn + k), runner.index_cells[std::size_t(k)]);
    }
    for (int k = 0; k < kFeatureCount; ++k) {
        read_cell(g.MSFlexGrid1.text(r, kFirstFeatureColumn + k), runner.features[std::size_t(k)]);
    }
}

void clear_runner_details(RunnerFigures& runner) {
    // Clearing these means a reused RunnerFigures keeps no details from an earlier full read.
    for (CellReading* cell : {&runner.bracket, &runner.name, &runner.mark}) read_cell("", *cell);
    runner.index_cells.clear();
    for (CellReading& cell : runner.features) read_cell("", cell);
}

void read_runner(const Kensyou& model, int r, RunnerDetail detail, RunnerFigures& runner) {
    const KensyouGrids& g = model.grids;
    runner.row = r;
    read_cell(g.MSFlexGrid3.text(r, kHorseNoColumn), runner.horse_no);
    // Only the full detail reads bracket, name, mark, index cells and features; the remaining
    // fields are read at every detail.
    if (detail == RunnerDetail::all) {
        read_runner_details(g, r, runner);
    } else {
        clear_runner_details(runner);
    }
    for (int k = 0; k < kDeviationCount; ++k) {
        read_cell(g.MSFlexGrid4.text(r, kFirstFeatureColumn + k),
                  runner.deviations[std::size_t(k)]);
    }
    read_cell(g.MSFlexGrid10.text(r, kValueColumn), runner.component_total);
    read_cell(g.MSFlexGrid11.text(r, kValueColumn), runner.total_deviation);
    // The rank table is indexed by grid row, so r must lie within it.
    read_rank(model.analysis_tables().pc_total_rank[std::size_t(r)], runner.analysis_rank);
    read_cell(g.MSFlexGrid3.text(r, kOddsColumn), runner.odds);
    read_cell(g.MSFlexGrid15.text(r, kPopularityColumn), runner.popularity);
    read_cell(g.MSFlexGrid13.text(r, kValueColumn), runner.finishing_position);
}

void read_bets(const Grid& MSFlexGrid22, std::vector<BetRow>& bets) {
    int last = 0;
    // last ends up as the final row with text in column 0 or 1. Blank rows above it stay as empty
    // bets, so bets[r − 1] mirrors grid row r, and a grid with no such text gives no bets.
    for (int r = 1; r < MSFlexGrid22.rows(); ++r) {
        if (!MSFlexGrid22.text(r, 0).empty() || !MSFlexGrid22.text(r, 1).empty()) last = r;
    }
    bets.resize(std::size_t(last));
    for (int r = 1; r <= last; ++r) {
        BetRow& bet = bets[std::size_t(r - 1)];
        bet.quinella_wide = MSFlexGrid22.text(r, 0);
        bet.bracket = MSFlexGrid22.text(r, 1);
    }
}

// The filled slots of a result grid: pick in column 0, payout in 1, popularity in 2.
void read_payouts(const Grid& grid, std::vector<PayoutRow>& rows) {
    std::size_t count = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        const std::string& pick = grid.text(r, 0);
        const std::string& payout = grid.text(r, 1);
        const std::string& popularity = grid.text(r, 2);
        // Unlike read_bets, fully blank rows are dropped, so rows holds only the filled slots,
        // packed together.
        if (pick.empty() && payout.empty() && popularity.empty()) continue;
        // The vector only grows here and is cut to count at the end, so entries from an earlier
        // read are reused and the surplus is trimmed.
        if (rows.size() <= count) rows.resize(count + 1);
        PayoutRow& row = rows[count++];
        row.pick = pick;
        row.payout = payout;
        row.popularity = popularity;
    }
    rows.resize(count);
}

bool selected_race_is(const Kensyou& model, int index, const std::string& race_file) {
    return index >= 0 && index < int(model.File1.items.size()) &&
           model.File1.items[std::size_t(index)] == race_file;
}

// The race's index in the year's list, found from the hint or by name; -1 when not listed.
int listed_index(const Kensyou& model, const PredictionRequest& request) {
    // The hint is used only when it points at the same file name; otherwise the first file with
    // that name wins.
    if (request.list_index && selected_race_is(model, *request.list_index, request.race_file)) {
        return *request.list_index;
    }
    const auto& files = model.File1.items;
    const auto found = std::find(files.begin(), files.end(), request.race_file);
    return found == files.end() ? -1 : int(found - files.begin());
}

Result<void> check_action(const PredictionAction& action) {
    // Cell edits are checked against fixed limits here. The error carries the row, the column
    // clamped at 0 in count, and both as row,column in value.
    if (const auto* edit = std::get_if<CellEditAction>(&action)) {
        if (edit->row >= 1 && edit->row <= kEditableRows && edit->column >= 1 &&
            edit->column <= kEditableColumns) {
            return {};
        }
        Error error(ErrorCode::cell_not_editable);
        error.row = edit->row;
        error.count = std::uint64_t(std::max(0, edit->column));
        error.value = std::to_string(edit->row) + "," + std::to_string(edit->column);
        return error;
    }
    if (const auto* exclude = std::get_if<ExcludeAction>(&action)) {
        return check_odds_threshold(exclude->threshold);
    }
    return {};
}

}  // namespace

Result<void> check_prediction_request(const PredictionRequest& request) {
    if (request.points < kMinPoints || request.points > kMaxPoints) {
        Error error(ErrorCode::points_out_of_range);
        error.value = std::to_string(request.points);
        return error;
    }
    if (request.reanalyse_by_default) {
        // The threshold is checked here because the later exclude_horses call ignores its result
        // and so cannot report a refusal.
        if (Result<void> checked = check_odds_threshold(*request.reanalyse_by_default); !checked) {
            return checked;
        }
    }
    // Actions are checked in order and the first refusal is returned, before anything in the model
    // changes.
    for (const PredictionAction& action : request.actions) {
        if (Result<void> checked = check_action(action); !checked) return checked;
    }
    return {};
}

Result<void> prepare_prediction(Kensyou& model, const PredictionRequest& request) {
    if (Result<void> checked = check_prediction_request(request); !checked) return checked;
    // The year is taken as the first four characters of the race file name.
    const std::string year = request.race_file.substr(0, 4);
    // The year entered last is listed already, as long as it still lists the race.
    int index = model.Command5_enabled && model.Text8 == year ? listed_index(model, request) : -1;
    if (index < 0) {
        // Typing the year and confirming it, as the user would, refills File1 and List1 and
        // enables the race OK.
        model.year_text_changed(year);
        model.confirm_year();
        index = listed_index(model, request);
    }
    // A year that could not be listed does not tell whether the race is stored.
    if (index < 0 && model.race_files_error) return *model.race_files_error;
    if (index < 0) {
        Error error(ErrorCode::race_not_stored);
        error.value = request.race_file;
        error.field = model.Text8;
        return error;
    }
    model.select_race(index);
    // The points and the threshold go into the window's controls, where the run reads them; Check1
    // is set only when the request brings a threshold.
    model.grids.points.Label12 = std::to_string(request.points);
    model.Check1 = request.reanalyse_by_default.has_value();
    if (request.reanalyse_by_default) model.Text11 = *request.reanalyse_by_default;
    return {};
}

void apply_prediction_action(Kensyou& model, const PredictionAction& action) {
    if (const auto* edit = std::get_if<CellEditAction>(&action)) {
        // A cell the grid does not allow editing is skipped without an error.
        commit_cell_edit(model.grids.MSFlexGrid3, edit->row, edit->column, edit->text);
    } else if (const auto* exclude = std::get_if<ExcludeAction>(&action)) {
        model.Text11 = exclude->threshold;
        // The threshold was checked with the request (check_prediction_request).
        (void)model.exclude_horses();
    } else {
        // Any other action is a plain re-analysis.
        model.reanalyse();
    }
}

Result<void> run_prediction(Kensyou& model, const PredictionRequest& request) {
    if (Result<void> prepared = prepare_prediction(model, request); !prepared) return prepared;
    // A refused odds sheet returns after the race has already been run, without re-analysis and
    // without the actions.
    if (request.odds) {
        if (Result<void> entered = model.predict_with_odds(*request.odds); !entered) return entered;
    } else {
        model.predict();
    }
    // Actions run in request order, each on the grids the previous one left.
    for (const PredictionAction& action : request.actions) apply_prediction_action(model, action);
    return {};
}

PredictionResult read_prediction(const Kensyou& model) {
    PredictionResult result;
    read_prediction(model, result);
    return result;
}

void read_prediction(const Kensyou& model, PredictionResult& result, RunnerDetail detail) {
    read_race_facts(model, result.race);
    std::size_t count = 0;
    // A runner is a row from 1 to kMaxRunners whose horse number reads nonzero. Entries already in
    // result.runners are reused and the surplus is cut.
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (numeric_value(model.grids.MSFlexGrid3.text(r, kHorseNoColumn)) == 0) continue;
        if (result.runners.size() <= count) result.runners.resize(count + 1);
        read_runner(model, r, detail, result.runners[count++]);
    }
    result.runners.resize(count);
    read_bets(model.grids.MSFlexGrid22, result.bets);
    RacePayouts& payouts = result.payouts;
    read_payouts(model.grids.MSFlexGrid21, payouts.win);
    read_payouts(model.grids.MSFlexGrid20, payouts.place);
    read_payouts(model.grids.MSFlexGrid18, payouts.bracket_quinella);
    read_payouts(model.grids.MSFlexGrid14, payouts.quinella);
    read_payouts(model.grids.MSFlexGrid16, payouts.wide);
    // The race counts as having a result when any payout grid has a slot or any runner's
    // finishing-position cell is not empty.
    result.has_result =
        !payouts.win.empty() || !payouts.place.empty() || !payouts.bracket_quinella.empty() ||
        !payouts.quinella.empty() || !payouts.wide.empty() ||
        std::any_of(result.runners.begin(), result.runners.end(), [](const RunnerFigures& r) {
            return r.finishing_position.state != CellState::empty;
        });
}

CellReading read_cell(std::string_view text) {
    CellReading reading;
    read_cell(text, reading);
    return reading;
}

void read_cell(std::string_view text, CellReading& reading) {
    reading.text.assign(text);
    // Empty and "*" both read as 0 and are told apart by state; "*" is what the odds filter
    // writes.
    if (text.empty()) {
        reading.value = 0;
        reading.state = CellState::empty;
        reading.is_number = false;
    } else if (text == "*") {
        reading.value = 0;
        reading.state = CellState::excluded;
        reading.is_number = false;
    } else if (const std::optional<double> plain = plain_number(text)) {
        reading.value = *plain;
        reading.state = CellState::value;
        reading.is_number = true;
    } else {
        reading.value = numeric_value(text);
        reading.state = CellState::value;
        reading.is_number = is_number_text(text);
    }
}

// The names follow the index columns in grid order, matching index_cells.
const std::array<std::string_view, kIndexCellCount>& index_cell_names() {
    static constexpr std::array<std::string_view, kIndexCellCount> kNames{
        "index_5ago", "index_4ago",  "index_3ago", "index_2ago", "index_last",
        "horse_rate", "jockey_rate", "odds",       "training"};
    return kNames;
}

const std::array<std::string_view, kFeatureCount>& feature_names() {
    static constexpr std::array<std::string_view, kFeatureCount> kNames{
        "feature_avg5", "feature_avg3", "feature_last", "feature_max5", "feature_max3"};
    return kNames;
}

const std::array<std::string_view, kDeviationCount>& deviation_names() {
    static constexpr std::array<std::string_view, kDeviationCount> kNames{
        "dev_avg5",       "dev_avg3",        "dev_last", "dev_max5",    "dev_max3",
        "dev_horse_rate", "dev_jockey_rate", "dev_odds", "dev_training"};
    return kNames;
}

const std::array<std::string_view, kDeviationCount>& deviation_headers() {
    // Built once, on first use, from the column table's texts for the deviation columns read from
    // MSFlexGrid4.
    static const auto headers = [] {
        std::array<std::string_view, kDeviationCount> result;
        for (int k = 0; k < kDeviationCount; ++k) {
            result[std::size_t(k)] = kFeatureColumns[std::size_t(kFirstFeatureColumn + k)].text;
        }
        return result;
    }();
    return headers;
}

std::string_view total_deviation_header() { return kTotalDeviationHeader; }

// Pairs each label's control name with its current text; Label12 holds the points.
std::array<WindowLabel, 5> window_labels(const Kensyou& model) {
    return {{{"Label3", model.Label3},
             {"Label4", model.Label4},
             {"Label5", model.Label5},
             {"Label9", model.Label9},
             {"Label12", model.grids.points.Label12}}};
}

}  // namespace pelko
