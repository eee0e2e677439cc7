/*
 * Tests find_best_component and rank_best_component on AnalysisTables whose pc_score texts are
 * filled directly, without running the analysis. find_best_component fills pc_best per row, and
 * rank_best_component ranks those values into rank_work, so the ranking tests call them in that
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/best_component.h"

namespace pelko {
namespace {

// Tables after component_scores: rows[r] are the score texts of row r + 1.
AnalysisTables tables_with_scores(const std::vector<std::vector<std::string>>& rows) {
    AnalysisTables tables;
    tables.runner_rows = int(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // pc_count becomes the longest row's length, so shorter rows leave their later components
        // unset.
        tables.pc_count = std::max(tables.pc_count, int(rows[r].size()));
        // Rows and components both count from 1; index 0 is left untouched.
        for (std::size_t h = 0; h < rows[r].size(); ++h) tables.pc_score[r + 1][h + 1] = rows[r][h];
    }
    return tables;
}

TEST(BestComponent, HighestScoreOfEachRow) {
    const AnalysisTables tables = tables_with_scores({{"1.234", "2.5", "-0.7"},
                                                      {"0.000", "", "0"},
                                                      {"-0.700", "-1.200", "-0.9"},
                                                      {"0.5", "0.5", "0.000"}});
    RaceWorkingSet set;
    // A stale value past the four rows checks that find_best_component clears rows it does not
    // fill.
    set.pc_best[9] = CellValue("left over");
    find_best_component(tables, set);

    EXPECT_EQ(set.pc_best[1], CellValue("2.500"));
    EXPECT_TRUE(set.pc_best[2].is_empty());          // the highest score is 0
    EXPECT_EQ(set.pc_best[3], CellValue("-0.700"));  // a negative best is kept
    EXPECT_EQ(set.pc_best[4], CellValue("0.500"));
    EXPECT_TRUE(set.pc_best[9].is_empty());
}

TEST(BestComponent, RanksShareTiesAndSkip) {
    const AnalysisTables tables = tables_with_scores({{"2.5"}, {"1.1"}, {"2.5"}, {"0.3"}});
    RaceWorkingSet set;
    find_best_component(tables, set);
    rank_best_component(tables, set);

    // The tied 2.5 rows share rank 1, so the next row gets 3, not 2; row 5, past the rows, stays
    // 0.
    EXPECT_EQ((std::vector<int>(set.rank_work.begin() + 1, set.rank_work.begin() + 6)),
              (std::vector<int>{1, 3, 1, 4, 0}));
}

TEST(BestComponent, RowWithoutBestScoreCountsFromZero) {
    // Best scores 1.0, none and -1.0: the empty one reads 0, above the negative one.
    const AnalysisTables tables = tables_with_scores({{"1.0"}, {"0.000"}, {"-1.0"}});
    RaceWorkingSet set;
    find_best_component(tables, set);
    rank_best_component(tables, set);

    EXPECT_EQ(set.pc_best[3], CellValue("-1.000"));
    EXPECT_EQ((std::vector<int>(set.rank_work.begin() + 1, set.rank_work.begin() + 4)),
              (std::vector<int>{1, 1, 3}));
}

}  // namespace
}  // namespace pelko
