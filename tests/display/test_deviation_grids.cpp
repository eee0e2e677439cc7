/*
 * Tests the deviation grid and the analysis target grid. The Deviations fixture gives row 1
 * deviations on both sides of each colour boundary plus an empty cell and a '*', gives row 2 '*'
 * in every table, and draws header and rows into MSFlexGrid4. show_analysis_target_grid then takes
 * its values from MSFlexGrid4's runner rows, which the fixture has already filled, into
 * MSFlexGrid6.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/analysis_target_grid.h"
#include "display/deviation_grid.h"

namespace pelko {
namespace {

std::vector<std::string> row_texts(const Grid& grid, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < grid.cols(); ++c) out.push_back(grid.text(row, c));
    return out;
}

// Rows 1 and 2 are runners; row 3 is beyond the field.
struct Deviations {
    RaceWorkingSet set;
    FeatureStatistics stats;
    // 19 rows are a header and 18 runner rows; 12 columns are number, frame and name plus nine
    // deviations, and MSFlexGrid6 keeps only the number and the nine deviations.
    Grid MSFlexGrid4{19, 12};
    Grid MSFlexGrid6{19, 10};

    Deviations() {
        set.horse_no[1] = CellValue("3");
        set.horse_no[2] = CellValue("11");
        set.waku_no[1] = CellValue("2");
        set.horse_name[1] = CellValue("ホース");
        // Member pointers let one loop fill the nine deviation tables in column order.
        RunnerTable FeatureStatistics::*tables[] = {
            &FeatureStatistics::dev_avg5,      &FeatureStatistics::dev_avg3,
            &FeatureStatistics::dev_last,      &FeatureStatistics::dev_max5,
            &FeatureStatistics::dev_max3,      &FeatureStatistics::dev_hs_rentai,
            &FeatureStatistics::dev_jk_rentai, &FeatureStatistics::dev_odds,
            &FeatureStatistics::dev_training};
        const char* row1[] = {"65.0", "64.9", "60.0", "59.9", "55.0", "54.9", "", "*", "70.2"};
        for (int k = 0; k < 9; ++k) {
            (stats.*tables[k])[1] = CellValue(row1[k]);
            (stats.*tables[k])[2] = CellValue("*");
        }
        show_deviation_header(MSFlexGrid4);
        show_deviation_grid(set, stats, MSFlexGrid4);
    }
};

TEST(DeviationGrid, HeaderTextsAndDeviationBands) {
    Deviations d;
    EXPECT_EQ(row_texts(d.MSFlexGrid4, 0),
              (std::vector<std::string>{"馬番", "枠番", "馬名", "５走平均", "３走平均", "１走前",
                                        "５走最高", "３走最高", "馬　連帯", "騎手連帯", "オッズ",
                                        "調教"}));
    for (int c = 3; c <= 11; ++c) EXPECT_EQ(d.MSFlexGrid4.col_width(c), 450);
    EXPECT_EQ(d.MSFlexGrid4.col_width(2), 1600);
    EXPECT_EQ(d.MSFlexGrid4.row_height(0), 600);
    EXPECT_EQ(row_texts(d.MSFlexGrid4, 1),
              (std::vector<std::string>{"3", "2", "ホース", "65.0", "64.9", "60.0", "59.9", "55.0",
                                        "54.9", "", "*", "70.2"}));
    // 65.0 and 70.2 are red, 60.0 to 64.9 blue, 55.0 to 59.9 yellow, and 54.9, the empty cell and
    // '*' white, so each boundary value takes the higher band.
    const Colour backs[] = {colours::red,    colours::blue,   colours::blue,
                            colours::yellow, colours::yellow, colours::white,
                            colours::white,  colours::white,  colours::red};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(d.MSFlexGrid4.back(1, 3 + k), backs[k]) << k;
    // White text goes on red, black text on yellow.
    EXPECT_EQ(d.MSFlexGrid4.fore(1, 3), colours::white);
    EXPECT_EQ(d.MSFlexGrid4.fore(1, 6), colours::black);
    // Row 3 holds no runner, yet its deviation cells still get a white background.
    EXPECT_EQ(d.MSFlexGrid4.back(3, 11), colours::white);
    // The name column gets no background at all.
    EXPECT_FALSE(d.MSFlexGrid4.back(1, 2));
}

TEST(AnalysisTargetGrid, CopiesRunnerRowsWithStarsAsZeroAndGapsAtTheCentre) {
    Deviations d;
    // Beyond the field a value that is left in place is still coloured.
    d.MSFlexGrid6.set_text(3, 1, "66.0");
    // Row 3's 12.0 in MSFlexGrid4 lies past the runners, so it is not copied and MSFlexGrid6 keeps
    // its own 66.0.
    d.MSFlexGrid4.set_text(3, 3, "12.0");

    show_analysis_target_header(d.MSFlexGrid4, d.MSFlexGrid6);
    show_analysis_target_grid(d.set, d.MSFlexGrid4, d.MSFlexGrid6);

    EXPECT_EQ(row_texts(d.MSFlexGrid6, 0),
              (std::vector<std::string>{"馬番", "５走平均", "３走平均", "１走前", "５走最高",
                                        "３走最高", "馬　連帯", "騎手連帯", "オッズ", "調教"}));
    EXPECT_EQ(d.MSFlexGrid6.col_width(0), 270);
    EXPECT_EQ(d.MSFlexGrid6.col_width(9), 450);
    EXPECT_EQ(d.MSFlexGrid6.row_height(0), 600);
    // The empty cell of row 1 becomes 50.0 and its '*' becomes 0.0; row 2, all '*', becomes all
    // 0.0.
    EXPECT_EQ(row_texts(d.MSFlexGrid6, 1),
              (std::vector<std::string>{"3", "65.0", "64.9", "60.0", "59.9", "55.0", "54.9", "50.0",
                                        "0.0", "70.2"}));
    EXPECT_EQ(row_texts(d.MSFlexGrid6, 2),
              (std::vector<std::string>{"11", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0",
                                        "0.0", "0.0"}));
    EXPECT_EQ(d.MSFlexGrid6.back(1, 1), colours::red);
    EXPECT_EQ(d.MSFlexGrid6.back(1, 7), colours::white);  // 50.0 is below 55
    EXPECT_EQ(d.MSFlexGrid6.text(3, 1), "66.0");
    // Past the runners the kept 66.0 is still banded, red like a runner's value.
    EXPECT_EQ(d.MSFlexGrid6.back(3, 1), colours::red);
    EXPECT_EQ(d.MSFlexGrid6.back(3, 9), colours::white);
    EXPECT_FALSE(d.MSFlexGrid6.back(1, 0));
}

}  // namespace
}  // namespace pelko
