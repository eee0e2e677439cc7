/*
 * Runs whole predictions over the sample season through the Kensyou model, as the window would.
 * The fixture loads the model and confirms the year. run_race selects a race by its file name in
 * File1 and predicts. snapshot renders every grid's texts and colours into one string, so two runs
 * can be compared whole. The tests check that each race fills the grids, that result marks follow
 * the same run's analysis, that re-analysis by default matches the steps done by hand, and that a
 * new run keeps nothing of an edit or of a larger field.
 */
#include <gtest/gtest.h>

#include "common/colour.h"
#include "common/numeric_value.h"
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
        // The race is found by file name and selected by its position in the list.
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
                // Each cell gives its text, then its back colour number if set, then ":" and its
                // fore colour number if set, ending in ";". Grids are separated by newlines.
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
    // 8 × 2 × 12 = 192 race files.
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
        // A race counts as run when MSFlexGrid21's first column is filled in rows 0 and 1; more
        // than 100 of the 192 must be.
        if (!model.grids.MSFlexGrid21.text(0, 0).empty() &&
            !model.grids.MSFlexGrid21.text(1, 0).empty()) {
            ++run_races;
        }
    }
    EXPECT_GT(run_races, 100);
}

// The marks of the result grids come last in the run: the win and place horses take the
// colour of the rank the analysis gave them, and the bet list starts with the best pair of
// the prediction grid's scores. Marking before the prediction grid is filled finds no
// colours and no scores there.
TEST_F(PredictionRun, WinPlaceAndBetMarksFollowThePredictionOfTheSameRun) {
    struct RankColours {
        Colour back, fore;
    };
    const RankColours by_rank[] = {{colours::red, colours::white},
                                   {colours::blue, colours::white},
                                   {colours::yellow, colours::black},
                                   {colours::green, colours::black}};
    int marked = 0, lists = 0;
    for (const auto& file : model.File1.items) {
        run_race(file);
        const Grid& MSFlexGrid15 = model.grids.MSFlexGrid15;
        const auto& rank = model.analysis_tables().pc_total_rank;
        for (const auto& [grid, slots] :
             {std::pair{&model.grids.MSFlexGrid21, 3}, {&model.grids.MSFlexGrid20, 5}}) {
            for (int k = 1; k <= slots; ++k) {
                const int h = int(numeric_value(grid->text(k, 0)));
                // Horse numbers outside 1 to kMaxRunners, including an empty cell read as 0, get
                // rank 0 and so no colour.
                const int r = h >= 1 && h <= kMaxRunners ? rank[h] : 0;
                if (r >= 1 && r <= 4) {
                    EXPECT_EQ(grid->back(k, 0), by_rank[r - 1].back) << file << " " << h;
                    EXPECT_EQ(grid->fore(k, 0), by_rank[r - 1].fore) << file << " " << h;
                    ++marked;
                } else {
                    EXPECT_EQ(grid->back(k, 0), std::nullopt) << file << " " << h;
                }
            }
        }
        // Only fields with a ninth runner list a pair first in MSFlexGrid22.
        if (!model.working_set().is_runner_row(9)) continue;
        // Pair score: column 4 plus column 6 of both rows; the first best pair by rows.
        auto score = [&](int r) {
            return numeric_value(MSFlexGrid15.text(r, 4)) + numeric_value(MSFlexGrid15.text(r, 6));
        };
        std::string best;
        double best_score = 0;
        for (int i = 1; i <= kMaxRunners; ++i) {
            if (!model.working_set().is_runner_row(i)) continue;
            for (int k = i + 1; k <= kMaxRunners; ++k) {
                if (!model.working_set().is_runner_row(k)) continue;
                // best.empty() takes the first pair whatever its score. A later pair wins only
                // with a strictly higher score, so ties keep the earlier pair. With rows 1, 2 and
                // 3 scoring 10, 5 and 10, the pairs score 15, 20 and 15, so "1-3" is expected.
                if (best.empty() || score(i) + score(k) > best_score) {
                    best = std::to_string(i) + "-" + std::to_string(k);
                    best_score = score(i) + score(k);
                }
            }
        }
        EXPECT_EQ(model.grids.MSFlexGrid22.text(1, 0), best) << file;
        ++lists;
    }
    EXPECT_GT(marked, 100);
    EXPECT_GT(lists, 100);
}

TEST_F(PredictionRun, ReanalysisByDefaultEqualsTheFilterAndReanalysisByHand) {
    run_race("200001290511.dat");
    ASSERT_TRUE(model.exclude_horses());
    model.reanalyse();
    const std::string by_hand = snapshot(model.grids);

    // Check1 makes the run apply the filter and re-analysis itself. Running the same race again
    // starts from the race data, so the state built by hand is replaced.
    model.Check1 = true;
    run_race("200001290511.dat");
    EXPECT_EQ(snapshot(model.grids), by_hand);
    // The filter must have starred something, or the equality would prove little.
    EXPECT_NE(by_hand.find("*"), std::string::npos);
}

TEST_F(PredictionRun, AnEditedIndexTakesPartInTheReanalysisAndANewRunDropsIt) {
    run_race("200001290511.dat");
    const std::string before = snapshot(model.grids);
    const std::string last = model.grids.MSFlexGrid1.text(1, 5);

    // Column 7 of MSFlexGrid3 reappears in column 5 of MSFlexGrid1 after the re-analysis.
    ASSERT_TRUE(commit_cell_edit(model.grids.MSFlexGrid3, 1, 7, "120"));
    model.reanalyse();
    EXPECT_EQ(model.grids.MSFlexGrid1.text(1, 5), "120");
    // The old value must differ, so the match shows the edit was taken.
    EXPECT_NE(model.grids.MSFlexGrid1.text(1, 5), last);
    EXPECT_EQ(model.grids.MSFlexGrid3.text(1, 7), "120");

    run_race("200001290511.dat");
    // A new run rebuilds the grids from the stored data, dropping the edit.
    EXPECT_EQ(snapshot(model.grids), before);
}

TEST_F(PredictionRun, ASmallerFieldAfterALargerOneKeepsNothingOfIt) {
    // Find the races with the most and the fewest runners.
    std::string largest, smallest;
    // 99 lies above any count of the 18 rows, so the first race sets fewest.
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
    // Row fewest + 1 is the first row past the small field and must stay empty.
    EXPECT_EQ(snapshot(model.grids), alone);
    EXPECT_EQ(model.grids.MSFlexGrid3.text(fewest + 1, 3), "");
}

}  // namespace
}  // namespace pelko
