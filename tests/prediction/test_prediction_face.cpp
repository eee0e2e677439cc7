/*
 * Tests the face through which a prediction is asked for and read back. The local helper builds a
 * request naming a race file, the bet points and a list of actions. check_prediction_request
 * refuses bad requests before anything runs. run_prediction runs one against the Kensyou model,
 * and read_prediction turns the model's grids into race details, runner figures, bets and payouts.
 * read_cell reads each cell into its text, a state, a value and whether it is wholly a number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/settings/settings_file.h"
#include "prediction/prediction_face.h"
#include "support/sample_store.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Defaults: 18 points, no threshold for re-analysis by default and no actions.
PredictionRequest request(std::string race_file, int points = 18,
                          std::optional<std::string> reanalyse_by_default = std::nullopt,
                          std::vector<PredictionAction> actions = {}) {
    PredictionRequest made;
    made.race_file = std::move(race_file);
    made.points = points;
    made.reanalyse_by_default = std::move(reanalyse_by_default);
    made.actions = std::move(actions);
    return made;
}

// The reading of single texts: state, value and whether the text is wholly a number.
TEST(CellReading, StatesValuesAndNumbers) {
    struct Case {
        const char* text;
        CellState state;
        double value;
        bool is_number;
    };
    // Only an exact "*" is excluded, so "**" is a plain value. The value comes from a leading
    // number: "85abc" gives 85, "1,230円" stops at the comma with 1, and text without a number
    // gives 0. is_number allows surrounding spaces.
    for (const Case& c :
         {Case{"", CellState::empty, 0, false}, Case{"*", CellState::excluded, 0, false},
          Case{"52.3", CellState::value, 52.3, true}, Case{"-1.5", CellState::value, -1.5, true},
          Case{" 7 ", CellState::value, 7, true}, Case{"85abc", CellState::value, 85, false},
          Case{"1,230円", CellState::value, 1, false}, Case{"取消", CellState::value, 0, false},
          Case{"**", CellState::value, 0, false}}) {
        const CellReading cell = read_cell(c.text);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.state, c.state) << c.text;
        EXPECT_EQ(cell.value, c.value) << c.text;
        EXPECT_EQ(cell.is_number, c.is_number) << c.text;
    }
}

// Grids written by hand, as a run would leave them, read back without a run.
TEST(ReadPrediction, ReadsRunnerRowsBetsAndPayoutsFromTheGrids) {
    test::TempDir dir;
    AppState app{Host(dir.path(), "C:\\WINDOWS"), {}, "2000"};
    Kensyou model(app);
    KensyouGrids& g = model.grids;
    // The file name carries the race: "200001050511" reads as date 20000105, venue "05" and race
    // 11.
    model.Label1 = "200001050511.dat";
    // The trailing full-width and plain spaces are trimmed from name but kept in race_name.
    model.Label5 = "ニューイヤーＳ　 ";
    // Row 1's cells hold their own column numbers, so each figure shows the column it was read
    // from.
    for (int c = 0; c < 12; ++c) g.MSFlexGrid3.set_text(1, c, std::to_string(c));
    g.MSFlexGrid3.set_text(1, 0, "4");
    g.MSFlexGrid3.set_text(1, 4, "*");
    g.MSFlexGrid3.set_text(1, 5, "");
    g.MSFlexGrid3.set_text(2, 0, "0");  // a row without a horse is no runner
    g.MSFlexGrid3.set_text(3, 0, "7");
    // Row 3, starred in every data cell, reads as excluded; row 1 with a single star does not.
    for (int c = 3; c <= 11; ++c) g.MSFlexGrid3.set_text(3, c, "*");
    // MSFlexGrid4 holds the deviations in columns 3 to 11, so deviations[0] is column 3 and
    // deviations[8] column 11.
    g.MSFlexGrid4.set_text(1, 3, "61.5");
    g.MSFlexGrid4.set_text(1, 11, "");
    g.MSFlexGrid11.set_text(1, 1, "55.0");
    g.MSFlexGrid15.set_text(1, 7, "2");
    g.MSFlexGrid15.set_text(1, 2, "アイネス");
    // MSFlexGrid13's column 1 holds the finishing position.
    g.MSFlexGrid13.set_text(3, 1, "取消");
    g.MSFlexGrid22.set_text(1, 0, "4-7");
    g.MSFlexGrid22.set_text(1, 1, "1-5");
    g.MSFlexGrid22.set_text(3, 1, "5-5");  // row 2 empty, row 3 the last filled
    g.MSFlexGrid21.set_text(2, 0, "4");
    g.MSFlexGrid21.set_text(2, 1, "1,230");
    g.MSFlexGrid14.set_text(1, 0, "4-7");
    g.MSFlexGrid14.set_text(1, 1, "3,450");
    g.MSFlexGrid14.set_text(1, 2, "12");

    const PredictionResult result = read_prediction(model);
    EXPECT_EQ(result.race.date, 20000105);
    EXPECT_EQ(result.race.venue_code, "05");
    EXPECT_EQ(result.race.race_number, 11);
    EXPECT_EQ(result.race.name, "ニューイヤーＳ");
    EXPECT_EQ(result.race.race_name, model.Label5);
    ASSERT_EQ(result.runners.size(), 2u);
    const RunnerFigures& first = result.runners[0];
    EXPECT_EQ(first.row, 1);
    EXPECT_EQ(first.horse_no.value, 4);
    ASSERT_EQ(first.index_cells.size(), 9u);
    EXPECT_EQ(first.index_cells[0].value, 3);  // column 3
    EXPECT_EQ(first.index_cells[1].state, CellState::excluded);
    EXPECT_EQ(first.index_cells[2].state, CellState::empty);
    EXPECT_EQ(first.odds.value, 10);  // column 10
    EXPECT_FALSE(first.excluded());
    EXPECT_EQ(first.deviations[0].value, 61.5);
    EXPECT_EQ(first.deviations[8].state, CellState::empty);
    EXPECT_EQ(first.total_deviation.value, 55.0);
    EXPECT_EQ(first.popularity.value, 2);
    EXPECT_EQ(first.name.text, "アイネス");
    EXPECT_EQ(first.analysis_rank.state, CellState::empty);  // no analysis has ranked it
    const RunnerFigures& excluded = result.runners[1];
    EXPECT_EQ(excluded.row, 3);
    EXPECT_TRUE(excluded.excluded());
    for (const CellReading& cell : excluded.index_cells) {
        EXPECT_EQ(cell.state, CellState::excluded);
    }
    EXPECT_EQ(excluded.finishing_position.text, "取消");
    // Bets run to the last filled row of MSFlexGrid22, keeping the empty row 2 between.
    ASSERT_EQ(result.bets.size(), 3u);
    EXPECT_EQ(result.bets[0].quinella_wide, "4-7");
    EXPECT_EQ(result.bets[1].bracket, "");
    EXPECT_EQ(result.bets[2].bracket, "5-5");
    // Payouts list only filled rows: MSFlexGrid21's row 1 is empty, so the single win pick comes
    // from row 2.
    ASSERT_EQ(result.payouts.win.size(), 1u);
    EXPECT_EQ(result.payouts.win[0].pick, "4");
    EXPECT_EQ(result.payouts.win[0].payout, "1,230");
    ASSERT_EQ(result.payouts.quinella.size(), 1u);
    EXPECT_EQ(result.payouts.quinella[0].popularity, "12");
    EXPECT_TRUE(result.payouts.place.empty());
    EXPECT_TRUE(result.has_result);

    // Read again for scoring into the same result: the details go, the figures stay.
    PredictionResult scoring = result;
    // Scoring detail empties the name and the index cells but keeps the deviations and the
    // finishing position.
    read_prediction(model, scoring, RunnerDetail::scoring);
    EXPECT_EQ(scoring.runners[0].name.state, CellState::empty);
    EXPECT_TRUE(scoring.runners[0].index_cells.empty());
    EXPECT_EQ(scoring.runners[0].deviations[0].value, 61.5);
    EXPECT_EQ(scoring.runners[1].finishing_position.text, "取消");
}

// Requests refused before anything runs: the grids stay as the window opened.
TEST(CheckPredictionRequest, RefusesWhatTheWindowCouldNotDo) {
    struct Case {
        PredictionRequest request;
        ErrorCode code;
    };
    const std::string race = "200001050511.dat";
    // Points must lie in 1 to 18. A threshold, given by default or in an exclude action, must be
    // wholly a number. A cell edit must fall in rows 1 to 18 and the data columns, and every
    // action is checked, so an edit after a re-analysis is refused too.
    const Case cases[] = {
        {request(race, 0), ErrorCode::points_out_of_range},
        {request(race, 19), ErrorCode::points_out_of_range},
        {request(race, 18, "abc"), ErrorCode::odds_threshold_not_a_number},
        {request(race, 18, {}, {ExcludeAction{"20x"}}), ErrorCode::odds_threshold_not_a_number},
        {request(race, 18, {}, {CellEditAction{0, 3, "1"}}), ErrorCode::cell_not_editable},
        {request(race, 18, {}, {CellEditAction{1, 0, "1"}}), ErrorCode::cell_not_editable},
        {request(race, 18, {}, {CellEditAction{19, 3, "1"}}), ErrorCode::cell_not_editable},
        {request(race, 18, {}, {ReanalyseAction{}, CellEditAction{1, 12, "1"}}),
         ErrorCode::cell_not_editable},
    };
    for (const Case& c : cases) {
        const Result<void> checked = check_prediction_request(c.request);
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().code, c.code);
    }
    // The bounds themselves pass: one point, a fractional threshold and the last editable cell.
    EXPECT_TRUE(check_prediction_request(request(race, 1, "19.5", {CellEditAction{18, 11, "x"}})));
}

class PredictionFace : public ::testing::Test {
protected:
    // The sample store is built once for the suite and freed after it; each test gets a fresh
    // AppState and a Kensyou loaded from it.
    static void SetUpTestSuite() { s_store = new test::SampleStore(PELKO_SAMPLES); }
    static void TearDownTestSuite() {
        delete s_store;
        s_store = nullptr;
    }

    PredictionFace() : app{s_store->host(), {}, "2000"}, model(app) { model.load(); }

    static test::SampleStore* s_store;
    AppState app;
    Kensyou model;
};

test::SampleStore* PredictionFace::s_store = nullptr;

TEST_F(PredictionFace, ARaceNotStoredIsNamedAndNothingRuns) {
    const Result<void> run = run_prediction(model, request("200001290599.dat"));
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().code, ErrorCode::race_not_stored);
    // The error names the missing file in value and the year folder in field.
    EXPECT_EQ(run.error().value, "200001290599.dat");
    EXPECT_EQ(run.error().field, "2000");
    // No runners read back shows that the grids stayed empty.
    EXPECT_TRUE(read_prediction(model).runners.empty());
}

TEST_F(PredictionFace, TheResultIsTheGridsOfTheRun) {
    ASSERT_TRUE(run_prediction(model, request("200001290511.dat", 5)));
    const PredictionResult result = read_prediction(model);
    const KensyouGrids& g = model.grids;
    EXPECT_EQ(result.race.race_file, "200001290511.dat");
    // Points read back as the text "5", and five points give five bets.
    EXPECT_EQ(result.race.points, "5");
    EXPECT_EQ(result.bets.size(), 5u);
    EXPECT_TRUE(result.has_result);
    ASSERT_FALSE(result.runners.empty());
    int rank_one = 0;
    for (const RunnerFigures& runner : result.runners) {
        const int r = runner.row;
        EXPECT_EQ(runner.horse_no.text, g.MSFlexGrid3.text(r, 0));
        EXPECT_EQ(runner.name.text, g.MSFlexGrid15.text(r, 2));
        EXPECT_EQ(runner.deviations[8].text, g.MSFlexGrid4.text(r, 11));
        EXPECT_EQ(runner.total_deviation.text, g.MSFlexGrid11.text(r, 1));
        // Rank 1 is the red of the prediction grid's analysis value.
        const bool red = g.MSFlexGrid15.back(r, 3) == colours::red;
        EXPECT_EQ(runner.analysis_rank.value == 1, red) << r;
        rank_one += red;
    }
    // At least one runner must carry rank 1.
    EXPECT_GE(rank_one, 1);
}

// The odds filter at 20 and a re-analysis: every runner at odds 20 or more, or without odds,
// is "*" in its inputs, features and deviations; the analysis takes such a row as all zeros,
// so every excluded runner gets one and the same component total and rank.
TEST_F(PredictionFace, ExcludedRunnersAreStarredThroughTheAnalysis) {
    ASSERT_TRUE(run_prediction(model, request("200001290511.dat")));
    // A plain run first gives each runner's odds before any filter, since the filtered rows show
    // "*".
    const PredictionResult plain = read_prediction(model);
    ASSERT_TRUE(run_prediction(
        model, request("200001290511.dat", 18, {}, {ExcludeAction{"20"}, ReanalyseAction{}})));
    const PredictionResult result = read_prediction(model);
    ASSERT_EQ(result.runners.size(), plain.runners.size());
    std::set<std::string> excluded_totals, excluded_ranks;
    int kept = 0;
    for (std::size_t i = 0; i < result.runners.size(); ++i) {
        const RunnerFigures& runner = result.runners[i];
        const double odds = plain.runners[i].odds.value;
        // Missing odds read as value 0, so odds == 0 stands for no odds.
        ASSERT_EQ(runner.excluded(), odds >= 20 || odds == 0) << runner.row;
        if (!runner.excluded()) {
            ++kept;
            EXPECT_EQ(runner.odds.text, plain.runners[i].odds.text);
            continue;
        }
        for (const CellReading& cell : runner.index_cells) {
            EXPECT_EQ(cell.state, CellState::excluded);
        }
        for (const CellReading& cell : runner.features) EXPECT_EQ(cell.state, CellState::excluded);
        for (const CellReading& cell : runner.deviations) {
            EXPECT_EQ(cell.state, CellState::excluded);
        }
        excluded_totals.insert(runner.component_total.text);
        excluded_ranks.insert(runner.analysis_rank.text);
    }
    // All excluded runners share one total and one rank. More than one kept runner must remain, so
    // the comparison is not empty.
    EXPECT_EQ(excluded_totals.size(), 1u);
    EXPECT_EQ(excluded_ranks.size(), 1u);
    EXPECT_GT(kept, 1);
}

TEST_F(PredictionFace, ARaceNotYetRunHasNoResultButItsBets) {
    // Without the race's result and the runners' results the race reads as not yet run.
    const SettingsRecord settings = load_settings(s_store->host());
    // Removes the race's result file from the 2000 folder under sei1 and every entry of the sei2
    // folder in the shared store.
    fs::remove(s_store->host().to_host(settings.sei1_folder() + "2000\\200001290511.dat"));
    const fs::path runner_results = s_store->host().to_host(settings.sei2_folder());
    for (const auto& entry : fs::directory_iterator(runner_results)) fs::remove_all(entry.path());

    ASSERT_TRUE(run_prediction(model, request("200001290511.dat")));
    const PredictionResult result = read_prediction(model);
    EXPECT_FALSE(result.has_result);
    EXPECT_TRUE(result.payouts.win.empty());
    EXPECT_TRUE(result.payouts.quinella.empty());
    ASSERT_FALSE(result.runners.empty());
    for (const RunnerFigures& runner : result.runners) {
        EXPECT_EQ(runner.finishing_position.state, CellState::empty);
        EXPECT_EQ(runner.odds.state, CellState::empty);
        EXPECT_EQ(runner.popularity.state, CellState::empty);
        // Horse numbers still come from the race data.
        EXPECT_EQ(runner.horse_no.state, CellState::value);
    }
    EXPECT_FALSE(result.bets.empty());
}

}  // namespace
}  // namespace pelko
