#include <gtest/gtest.h>

#include "prediction/cell_edit.h"
#include "prediction/kensyou.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

// The sample season imported once for every test of this file.
class PredictionRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_store = new test::SampleStore(PELKO_SAMPLES); }
    static void TearDownTestSuite() {
        delete s_store;
        s_store = nullptr;
    }

    PredictionRun() : app{s_store->host(), {}, "2000"}, model(app) {
        model.load();
        model.confirm_year();
    }

    void run_race(const std::string& file) {
        const auto& files = model.File1.items;
        const auto found = std::find(files.begin(), files.end(), file);
        ASSERT_NE(found, files.end()) << file;
        model.select_race(static_cast<int>(found - files.begin()));
        model.predict();
    }

    static test::SampleStore* s_store;
    AppState app;
    Kensyou model;
};

test::SampleStore* PredictionRun::s_store = nullptr;

// Everything a grid shows: texts and colours.
std::string snapshot(const KensyouGrids& grids) {
    std::string all;
    for (int n = 1; n <= kGridCount; ++n) {
        const Grid& g = grids.grid(n);
        for (int r = 0; r < g.rows(); ++r) {
            for (int c = 0; c < g.cols(); ++c) {
                all += g.text(r, c) + "|";
                if (auto b = g.back(r, c)) all += std::to_string(b->colour_number());
                if (auto f = g.fore(r, c)) all += ":" + std::to_string(f->colour_number());
                all += ";";
            }
        }
        all += "\n";
    }
    return all;
}

// Eight race days, two courses of twelve races each; that the import stored every record
// is the fixture's own check.
TEST_F(PredictionRun, TheYearListsEveryRaceOfTheSeason) {
    EXPECT_EQ(model.File1.items.size(), 8u * 2u * 12u);
}

TEST_F(PredictionRun, EveryRaceOfTheSeasonFillsAndShowsTheGrids) {
    const auto files = model.File1.items;
    int run_races = 0;
    for (const auto& file : files) {
        run_race(file);
        for (int n = 1; n <= kGridCount; ++n) EXPECT_TRUE(model.grids.grid(n).visible()) << file;
        EXPECT_FALSE(model.Label4.empty()) << file;
        ASSERT_NE(model.grids.MSFlexGrid3.text(1, 0), "") << file;
        EXPECT_NE(model.grids.MSFlexGrid15.text(1, 3), "") << file;
        // Fields of eight or fewer list bracket pairs only.
        EXPECT_EQ(model.grids.MSFlexGrid22.text(1, 0).empty(),
                  !model.working_set().is_runner_row(9))
            << file;
        EXPECT_NE(model.grids.MSFlexGrid22.text(1, 1), "") << file;
        if (!model.grids.MSFlexGrid21.text(0, 0).empty() &&
            !model.grids.MSFlexGrid21.text(1, 0).empty()) {
            ++run_races;
        }
    }
    EXPECT_GT(run_races, 100);
}

TEST_F(PredictionRun, ReanalysisByDefaultEqualsTheFilterAndReanalysisByHand) {
    run_race("200001290511.dat");
    model.exclude_horses();
    model.reanalyse();
    const std::string by_hand = snapshot(model.grids);

    model.Check1 = true;
    run_race("200001290511.dat");
    EXPECT_EQ(snapshot(model.grids), by_hand);
    EXPECT_NE(by_hand.find("*"), std::string::npos);
}

TEST_F(PredictionRun, AnEditedIndexTakesPartInTheReanalysisAndANewRunDropsIt) {
    run_race("200001290511.dat");
    const std::string before = snapshot(model.grids);
    const std::string last = model.grids.MSFlexGrid1.text(1, 5);

    ASSERT_TRUE(commit_cell_edit(model.grids.MSFlexGrid3, 1, 7, "120"));
    model.reanalyse();
    EXPECT_EQ(model.grids.MSFlexGrid1.text(1, 5), "120");
    EXPECT_NE(model.grids.MSFlexGrid1.text(1, 5), last);
    EXPECT_EQ(model.grids.MSFlexGrid3.text(1, 7), "120");

    run_race("200001290511.dat");
    EXPECT_EQ(snapshot(model.grids), before);
}

TEST_F(PredictionRun, ASmallerFieldAfterALargerOneKeepsNothingOfIt) {
    // Find the races with the most and the fewest runners.
    std::string largest, smallest;
    int most = 0, fewest = 99;
    for (const auto& file : model.File1.items) {
        run_race(file);
        int runners = 0;
        for (int r = 1; r <= 18; ++r) runners += model.working_set().is_runner_row(r);
        if (runners > most) most = runners, largest = file;
        if (runners < fewest) fewest = runners, smallest = file;
    }
    ASSERT_LT(fewest, most);
    run_race(smallest);
    const std::string alone = snapshot(model.grids);
    run_race(largest);
    run_race(smallest);
    EXPECT_EQ(snapshot(model.grids), alone);
    EXPECT_EQ(model.grids.MSFlexGrid3.text(fewest + 1, 3), "");
}

}  // namespace
}  // namespace pelko
