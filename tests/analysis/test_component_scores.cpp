/*
 * Tests component_scores, which takes horse numbers from the input grid and scores from
 * MSFlexGrid9. It ranks and colours each component, writes totals to MSFlexGrid10 and deviation
 * values to MSFlexGrid5 and MSFlexGrid11, and records ranks and counts in AnalysisTables.
 * ScoreGrids fills the grids, run calls component_scores once, and the checks then read texts,
 * colours and table fields. The last test checks the colour bands on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/component_scores.h"
#include "analysis/rank_colours.h"

namespace pelko {
namespace {

using Texts = std::vector<std::string>;

// The score grid as the analysis leaves it, the input grid's horse numbers, and the
// grids component_scores writes.
struct ScoreGrids {
    Grid MSFlexGrid3{19, 12};
    Grid MSFlexGrid9{19, 11};
    Grid MSFlexGrid10{19, 2};
    Grid MSFlexGrid5{19, 10};
    Grid MSFlexGrid11{19, 2};
    RaceWorkingSet set;
    AnalysisTables tables;

    // Row r + 1: horse number horses[r] and the scores rows[r] on components 1, 2, ...
    ScoreGrids(const Texts& horses, const std::vector<Texts>& rows) {
        for (std::size_t r = 0; r < horses.size(); ++r) {
            MSFlexGrid3.set_text(int(r) + 1, 0, horses[r]);
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Column 0 gets the row number, which the run overwrites with the input grid's horse
            // number where that reads as a number.
            MSFlexGrid9.set_text(int(r) + 1, 0, std::to_string(r + 1));
            for (std::size_t h = 0; h < rows[r].size(); ++h) {
                MSFlexGrid9.set_text(int(r) + 1, int(h) + 1, rows[r][h]);
            }
        }
    }

    void run() {
        component_scores(MSFlexGrid3, MSFlexGrid9, MSFlexGrid10, MSFlexGrid5, MSFlexGrid11, set,
                         tables);
    }

    static Texts column(const Grid& grid, int col, int first, int last) {
        Texts texts;
        for (int r = first; r <= last; ++r) texts.push_back(grid.text(r, col));
        return texts;
    }
};

std::optional<Colour> back(const Grid& grid, int row, int col) { return grid.back(row, col); }

TEST(ComponentScores, RanksEachComponentAndColoursTheFirstFour) {
    // The tied 1.500 rows both rank 1, and the -3.000 row ranks 3, skipping 2.
    ScoreGrids g({"3", "7", "12"}, {{"1.500"}, {"1.500"}, {"-3.000"}});
    g.run();

    EXPECT_EQ(g.tables.runner_rows, 3);
    EXPECT_EQ(g.tables.pc_count, 1);
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid9, 0, 0, 3), (Texts{"馬番", "3", "7", "12"}));
    EXPECT_EQ(g.MSFlexGrid9.row_height(0), 600);
    EXPECT_EQ(g.tables.pc_rank[1][1], 1);
    EXPECT_EQ(g.tables.pc_rank[2][1], 1);
    EXPECT_EQ(g.tables.pc_rank[3][1], 3);
    // Rank 1 in the score grids: black text on red.
    for (int r : {1, 2}) {
        EXPECT_EQ(back(g.MSFlexGrid9, r, 1), colours::red);
        EXPECT_EQ(g.MSFlexGrid9.fore(r, 1), colours::black);
    }
    EXPECT_EQ(back(g.MSFlexGrid9, 3, 1), colours::yellow);

    // Mean 0, spread sqrt(4.5).
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid5, 1, 0, 4),
              (Texts{"第1主成分", "57.1", "57.1", "35.9", ""}));
    // The deviation values above are 50 + 10 × score / sd with the population spread 2.121: 1.5
    // gives 57.1 and -3.0 gives 35.9, and row 4, past the runners, stays empty.
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid5, 0, 0, 3), (Texts{"馬番", "3", "7", "12"}));
    EXPECT_EQ(back(g.MSFlexGrid5, 1, 1), colours::white);
    EXPECT_EQ(g.MSFlexGrid5.col_width(1), 450);
}

TEST(ComponentScores, TotalsSkipZeroScoresAndRankFromZero) {
    // Row 2 scores 0.000 everywhere (0.0004 and 0.0004 print so): it has no total.
    ScoreGrids g({"1", "2", "3"}, {{"1.500", "0.500"}, {"0.000", "-0.000"}, {"-0.500", "-0.500"}});
    g.run();

    EXPECT_EQ(g.tables.pc_count, 2);
    // Totals sum each row's scores: 1.5 + 0.5 = 2.000 and -0.5 + -0.5 = -1.000.
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid10, 1, 0, 3),
              (Texts{"主成分合計", "2.000", "", "-1.000"}));
    EXPECT_EQ(g.tables.pc_total_rank[1], 1);
    EXPECT_EQ(g.tables.pc_total_rank[2], 1);  // from 0, overtaken by the positive total
    EXPECT_EQ(g.tables.pc_total_rank[3], 3);
    EXPECT_EQ(back(g.MSFlexGrid10, 1, 1), colours::red);
    EXPECT_EQ(back(g.MSFlexGrid10, 2, 1), colours::red);
    EXPECT_EQ(back(g.MSFlexGrid10, 3, 1), colours::yellow);

    // The zero score gets no deviation value; the totals 2 and -1 give 60.0 and 40.0.
    EXPECT_EQ(g.MSFlexGrid5.text(2, 1), "");
    EXPECT_EQ(g.tables.pc_score_dev[2][1], "");
    // Leaving out the empty row, the mean of 2 and -1 is 0.5 and the spread is 1.5, so 50 + 10 ×
    // 1.5 / 1.5 = 60.0 and 50 - 10 = 40.0.
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid11, 1, 0, 3),
              (Texts{"合計偏差値", "60.0", "", "40.0"}));
    EXPECT_EQ(g.tables.score_sd, 1.5);
    EXPECT_EQ(back(g.MSFlexGrid11, 1, 1), colours::yellow);
    EXPECT_EQ(back(g.MSFlexGrid11, 2, 1), colours::white);
    // Afterwards the table holds every score text, zeros included.
    EXPECT_EQ(g.tables.pc_score[2][2], "-0.000");
}

TEST(ComponentScores, NoKeptComponentLabelsOnly) {
    // There are horse numbers but no scores: only labels and horse numbers are written, and
    // score_sd keeps the value set before the run.
    ScoreGrids g({"4", "5"}, {});
    g.MSFlexGrid9.set_text(1, 0, "1");
    g.tables.score_sd = 1.25;
    g.run();

    EXPECT_EQ(g.tables.pc_count, 0);
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid9, 0, 0, 2), (Texts{"馬番", "4", "5"}));
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid10, 1, 1, 2), (Texts{"", ""}));
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid11, 1, 1, 2), (Texts{"", ""}));
    EXPECT_EQ(g.MSFlexGrid5.text(0, 1), "");
    EXPECT_EQ(back(g.MSFlexGrid10, 1, 1), std::nullopt);
    EXPECT_EQ(g.tables.score_sd, 1.25);  // nothing standardised
}

TEST(ComponentScores, EveryOneOfNineComponentsIsRanked) {
    std::vector<Texts> rows;
    for (int r = 1; r <= 5; ++r) {
        Texts row;
        // Row r scores r × h on component h, so every component orders the rows alike: row 5
        // highest, row 1 lowest.
        for (int h = 1; h <= 9; ++h) row.push_back(std::to_string(r * h) + ".000");
        rows.push_back(row);
    }
    ScoreGrids g({"1", "2", "3", "4", "5"}, rows);
    g.run();

    EXPECT_EQ(g.tables.pc_count, 9);
    // Rows 1 to 5 rank 5 to 1: rank 5 is uncoloured, and ranks 4, 3, 2 and 1 get green, yellow,
    // blue and red.
    const std::optional<Colour> expected[] = {std::nullopt, colours::green, colours::yellow,
                                              colours::blue, colours::red};
    for (int h = 1; h <= 9; ++h) {
        for (int r = 1; r <= 5; ++r) EXPECT_EQ(back(g.MSFlexGrid9, r, h), expected[r - 1]);
        EXPECT_NE(g.MSFlexGrid5.text(1, h), "");
    }
}

TEST(ComponentScores, HorseNumbersComeFromTheInputGrid) {
    // Row 2 is empty and row 4 holds text typed over the horse number: the runner rows
    // end at the last row that reads as a number, gaps included.
    ScoreGrids g({"5", "", "9", "x"}, {{"1.000"}, {"2.000"}, {"-3.000"}, {"4.000"}});
    g.run();

    // Row 4's "x" reaches horse_no but not the score grid, where the row number 4 stays.
    EXPECT_EQ(g.tables.runner_rows, 3);
    EXPECT_EQ(g.set.horse_no[1], CellValue("5"));
    EXPECT_EQ(g.set.horse_no[4], CellValue("x"));
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid9, 0, 1, 4), (Texts{"5", "", "9", "4"}));
    // Row 2's 2.000 ranks 1 because row 4's 4.000 lies past the runner rows and is not compared.
    EXPECT_EQ(g.tables.pc_rank[2][1], 1);
    EXPECT_EQ(g.MSFlexGrid10.text(4, 1), "");  // row 4 lies past the runner rows
    EXPECT_EQ(back(g.MSFlexGrid9, 4, 1), std::nullopt);
}

TEST(ComponentScores, EqualTotalsKeepATinySpreadOfThirtyTwoBitSums) {
    // 1.234 has no exact float: the float mean lies below it, so all get 60.0.
    ScoreGrids g({"1", "2", "3"}, {{"1.234"}, {"1.234"}, {"1.234"}});
    g.run();

    // Each total exceeds the float mean by the same tiny d, so the population spread is d itself
    // and each value is 50 + 10 × d / d = 60.0.
    EXPECT_EQ(ScoreGrids::column(g.MSFlexGrid11, 1, 1, 3), (Texts{"60.0", "60.0", "60.0"}));
    EXPECT_GT(g.tables.score_sd, 0.0);
    EXPECT_LT(g.tables.score_sd, 1e-6);
}

TEST(RankColours, ScoreGridsAndPredictionGridDifferOnRed) {
    EXPECT_EQ(score_rank_colours(1)->fore, colours::black);
    EXPECT_EQ(prediction_rank_colours(1)->fore, colours::white);
    // Rank 0, rank 5 and a fraction such as 1.5 get no colours at all.
    for (double rank : {0.0, 5.0, 1.5}) {
        EXPECT_EQ(score_rank_colours(rank), std::nullopt);
        EXPECT_EQ(prediction_rank_colours(rank), std::nullopt);
    }
    struct Band {
        double value;
        Colour back;
        Colour fore;
    };
    // Each pair sits at a band edge: 70.0 red, 69.9 and 65.0 blue with white text, 60.0 yellow,
    // and 59.9 white.
    for (const Band& band :
         {Band{70.0, colours::red, colours::black}, Band{69.9, colours::blue, colours::white},
          Band{65.0, colours::blue, colours::white}, Band{60.0, colours::yellow, colours::black},
          Band{59.9, colours::white, colours::black}}) {
        EXPECT_EQ(score_deviation_colours(band.value).back, band.back) << band.value;
        EXPECT_EQ(score_deviation_colours(band.value).fore, band.fore) << band.value;
    }
}

}  // namespace
}  // namespace pelko
