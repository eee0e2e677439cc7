/*
 * Tests the prediction grid, the best component grid and the spread grid, all drawn into one
 * KensyouGrids. PredictionState builds a ten-runner field: totals fall from 2.0 by one per row
 * with row 3 left empty, ranks give rows 1 and 2 rank 1, popularity runs from 10 down to 1, and
 * the analysis and odds deviations take the same ten texts in opposite orders. The odds column
 * comes from column 10 of the input grid MSFlexGrid3 as text, not from the working set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/kensyou_grids.h"
#include "display/prediction_grids.h"
#include "support/grid_texts.h"

namespace pelko {
namespace {

using Texts = std::vector<std::string>;

// A field of ten runners after the analysis: rows 1 and 2 share total rank 1.
struct PredictionState {
    KensyouGrids grids;
    RaceWorkingSet set;
    AnalysisTables tables;
    FeatureStatistics stats;

    PredictionState() {
        tables.runner_rows = 10;
        const char* dev[] = {"65.0", "64.9", "60.0", "59.9", "55.0",
                             "54.9", "*",    "",     "50.0", "40.0"};
        for (int r = 1; r <= 10; ++r) {
            set.horse_no[r] = CellValue(std::to_string(r));
            set.waku_no[r] = CellValue(std::to_string((r + 1) / 2));
            set.horse_name[r] = CellValue("ウマ" + std::to_string(r));
            set.popularity[r] = CellValue(std::to_string(11 - r));
            set.mark[r] = CellValue(r == 1 ? "◎1" : " ");
            tables.pc_total[r] = CellValue(3.0 - r);
            tables.pc_total_rank[r] = r <= 2 ? 1 : r - 1;
            tables.pc_total_dev[r] = dev[r - 1];
            stats.dev_odds[r] = CellValue(dev[10 - r]);
            grids.MSFlexGrid3.set_text(r, 10, std::to_string(r) + ".5");
        }
        tables.pc_total[3] = CellValue();  // no total
    }
};

TEST(PredictionGrid, RowsShowTheAnalysisAndTheOddsAsTheInputGridHoldsThem) {
    PredictionState s;
    s.grids.MSFlexGrid3.set_text(2, 10, "12.5x");  // typed by the user
    show_prediction_header(s.grids.MSFlexGrid15);
    show_prediction_grid(s.grids.MSFlexGrid15, s.grids.MSFlexGrid3, s.set, s.tables, s.stats);
    const Grid& g = s.grids.MSFlexGrid15;

    EXPECT_EQ(test::row_texts(g, 0), (Texts{"馬番", "枠番", "馬名", "多変量解析値", "解析偏差値",
                                            "オッズ", "オッズ偏差値", "人 気", "ﾄﾗｯｸﾏﾝ予想"}));
    EXPECT_EQ(g.col_width(2), 1600);
    EXPECT_EQ(g.col_width(7), 300);
    EXPECT_EQ(g.col_width(8), 700);
    EXPECT_EQ(g.row_height(0), 600);
    // Row 1: frame (1 + 1) / 2 = 1, total 2.0 shown with three decimals, odds 1.5 from
    // MSFlexGrid3, and odds deviation dev[9], which is 40.0.
    EXPECT_EQ(test::row_texts(g, 1),
              (Texts{"1", "1", "ウマ1", "2.000", "65.0", "1.5", "40.0", "10", "◎1"}));
    EXPECT_EQ(test::row_texts(g, 2)[5], "12.5x");
    // Row 3 has no total, so its cell is empty rather than a zero.
    EXPECT_EQ(test::row_texts(g, 3)[3], "");
    EXPECT_EQ(test::row_texts(g, 4)[3], "-1.000");
    // Row 11 lies past runner_rows, so all nine cells stay empty.
    EXPECT_EQ(test::row_texts(g, 11), Texts(9));
}

TEST(PredictionGrid, RankColoursWithWhiteTextOnRed) {
    PredictionState s;
    show_prediction_grid(s.grids.MSFlexGrid15, s.grids.MSFlexGrid3, s.set, s.tables, s.stats);
    const Grid& g = s.grids.MSFlexGrid15;

    // Column 3 by total rank: rows 1 and 2 share rank 1.
    const std::optional<Colour> by_rank[] = {colours::red,    colours::red,   colours::blue,
                                             colours::yellow, colours::green, std::nullopt};
    // Ranks 1 to 4 get red, blue, yellow and green; row 6 has rank 5 and no colour.
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(g.back(r, 3), by_rank[r - 1]) << r;
    EXPECT_EQ(g.fore(1, 3), colours::white);
    EXPECT_EQ(g.fore(4, 3), colours::black);
    // Column 5 by popularity: 10 - r + 1, so rows 7 to 10 hold popularity 4 to 1.
    EXPECT_EQ(g.back(10, 5), colours::red);
    EXPECT_EQ(g.fore(10, 5), colours::white);
    // Row 7 has popularity 4, the last coloured one, and row 6 with popularity 5 has none.
    EXPECT_EQ(g.back(7, 5), colours::green);
    EXPECT_EQ(g.back(6, 5), std::nullopt);
    EXPECT_EQ(g.back(11, 5), std::nullopt);
}

TEST(PredictionGrid, DeviationBandsReachPastTheField) {
    PredictionState s;
    show_prediction_grid(s.grids.MSFlexGrid15, s.grids.MSFlexGrid3, s.set, s.tables, s.stats);
    const Grid& g = s.grids.MSFlexGrid15;

    const Colour by_row[] = {colours::red,    colours::blue,  colours::blue,  colours::yellow,
                             colours::yellow, colours::white, colours::white, colours::white};
    // The same bands as the deviation grids: 65.0 red, 60.0 to 64.9 blue, 55.0 to 59.9 yellow, and
    // 54.9, '*' and the empty cell white.
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(g.back(r, 4), by_row[r - 1]) << r;
    for (int r = 11; r <= 18; ++r) {
        EXPECT_EQ(g.back(r, 4), colours::white);
        EXPECT_EQ(g.back(r, 6), colours::white);
        EXPECT_EQ(g.fore(r, 6), colours::black);
    }
    EXPECT_EQ(g.back(10, 6), colours::red);  // odds deviation 65.0
}

TEST(BestComponentGrid, BestScoresColouredByTheirRank) {
    PredictionState s;
    s.set.pc_best[1] = CellValue("2.500");
    s.set.pc_best[2] = CellValue("1.100");
    // rank_work[r] is row r's rank: row 1 has 1 and goes red, row 2 has 3 and goes yellow, row 4
    // has 4 and goes green, while rows 3 and 5 with 0 and 5 stay uncoloured.
    s.set.rank_work = {0, 1, 3, 0, 4, 5};
    s.set.rank_work[12] = 2;  // past the runner rows, still coloured
    show_best_component_header(s.grids.MSFlexGrid17);
    show_best_component_grid(s.grids.MSFlexGrid17, s.set, s.tables);
    const Grid& g = s.grids.MSFlexGrid17;

    EXPECT_EQ(test::row_texts(g, 0), (Texts{"馬番", "主成分最高"}));
    EXPECT_EQ(g.col_width(1), 600);
    EXPECT_EQ(test::row_texts(g, 1), (Texts{"1", "2.500"}));
    EXPECT_EQ(test::row_texts(g, 3), (Texts{"3", ""}));
    // Row 11 has no runner, so both cells are empty, while row 12 is still coloured from its rank.
    EXPECT_EQ(test::row_texts(g, 11), (Texts{"", ""}));
    EXPECT_EQ(g.back(1, 1), colours::red);
    EXPECT_EQ(g.fore(1, 1), colours::white);
    EXPECT_EQ(g.back(2, 1), colours::yellow);
    EXPECT_EQ(g.back(3, 1), std::nullopt);
    EXPECT_EQ(g.back(4, 1), colours::green);
    EXPECT_EQ(g.back(5, 1), std::nullopt);
    EXPECT_EQ(g.back(12, 1), colours::blue);
}

// Both deviations print with three decimals, so 8.16496... rounds to 8.165.
TEST(SpreadGrid, BothStandardDeviations) {
    PredictionState s;
    s.tables.score_sd = 1.5;
    s.stats.odds_sd = 8.16496580927726;
    show_spread_grid(s.grids.MSFlexGrid19, s.tables, s.stats);
    const Grid& g = s.grids.MSFlexGrid19;

    EXPECT_EQ(test::row_texts(g, 0), (Texts{"", "標準偏差"}));
    EXPECT_EQ(test::row_texts(g, 1), (Texts{"解析", "1.500"}));
    EXPECT_EQ(test::row_texts(g, 2), (Texts{"オッズ", "8.165"}));
    EXPECT_EQ(g.col_width(0), 900);
    EXPECT_EQ(g.col_width(1), 900);
}

}  // namespace
}  // namespace pelko
