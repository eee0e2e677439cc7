/*
 * Tests the input index grid, the jockey and horse record grids and the feature index grid. Each
 * test fills a few cells of a RaceWorkingSet, calls the header function and then the row function
 * on a fresh grid, and checks header texts, column widths, row texts and colour bands. A Band
 * holds a background with the text colour expected on it, so expect_band checks both at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/feature_index_grid.h"
#include "display/input_index_grid.h"
#include "display/record_grids.h"
#include "support/grid_texts.h"

namespace pelko {
namespace {

struct Band {
    Colour back, fore;
};
constexpr Band kRed{colours::red, colours::white};
constexpr Band kBlue{colours::blue, colours::white};
constexpr Band kYellow{colours::yellow, colours::black};
constexpr Band kWhite{colours::white, colours::black};

void expect_band(const Grid& grid, int row, int col, Band band) {
    EXPECT_EQ(grid.back(row, col), band.back) << "cell " << row << "," << col;
    EXPECT_EQ(grid.fore(row, col), band.fore) << "cell " << row << "," << col;
}

std::vector<int> widths(const Grid& grid) {
    std::vector<int> out;
    // A column with no width set reads as -1, so an unset width shows up in the comparison.
    for (int c = 0; c < grid.cols(); ++c) out.push_back(grid.col_width(c).value_or(-1));
    return out;
}

TEST(InputIndexGrid, HeaderCellsAndIndexBands) {
    RaceWorkingSet set;
    set.horse_no[1] = CellValue("7");
    set.waku_no[1] = CellValue("4");
    set.horse_name[1] = CellValue("テスト");
    const char* indexes[] = {"95", "94", "90", "89", "85"};
    RunnerTable* index_tables[] = {&set.idx_5ago, &set.idx_4ago, &set.idx_3ago, &set.idx_2ago,
                                   &set.idx_last};
    for (int k = 0; k < 5; ++k) (*index_tables[k])[1] = CellValue(indexes[k]);
    // A CellValue built from a number prints as its digits: 0 shows as "0" and 5 as "5".
    set.hs_rentai[1] = CellValue(0);
    set.jk_rentai[1] = CellValue("33");
    set.odds[1] = CellValue("12.3");
    set.training[1] = CellValue(5);
    set.idx_last[2] = CellValue("84");
    set.horse_no[18] = CellValue("leftover");  // whatever a table holds is written
    Grid MSFlexGrid3(19, 12);

    show_input_index_header(MSFlexGrid3);
    show_input_index_grid(set, MSFlexGrid3);

    EXPECT_EQ(
        test::row_texts(MSFlexGrid3, 0),
        (std::vector<std::string>{"馬番", "枠番", "馬名", "５走前", "４走前", "３走前", "２走前",
                                  "前　走", "馬連帯率(%)", "騎手連帯率(%)", "オッズ", "調教"}));
    EXPECT_EQ(widths(MSFlexGrid3),
              (std::vector<int>{270, 270, 1600, 350, 350, 350, 350, 350, 500, 500, 600, 350}));
    EXPECT_EQ(MSFlexGrid3.row_height(0), 600);
    EXPECT_EQ(test::row_texts(MSFlexGrid3, 1),
              (std::vector<std::string>{"7", "4", "テスト", "95", "94", "90", "89", "85", "0", "33",
                                        "12.3", "5"}));
    EXPECT_EQ(MSFlexGrid3.text(18, 0), "leftover");
    // 95 is red, 90 to 94 blue, 85 to 89 yellow, and 84 on row 2 white, so each boundary value
    // takes the higher band.
    const Band bands[] = {kRed, kBlue, kBlue, kYellow, kYellow};
    for (int k = 0; k < 5; ++k) expect_band(MSFlexGrid3, 1, 3 + k, bands[k]);
    expect_band(MSFlexGrid3, 2, 7, kWhite);
    expect_band(MSFlexGrid3, 18, 3, kWhite);  // rows beyond the field are coloured too
    EXPECT_FALSE(MSFlexGrid3.back(1, 2));     // only the index columns are coloured
    EXPECT_FALSE(MSFlexGrid3.back(1, 8));
}

// Only row 3 is filled: counts never set print empty, and the numeric 0 in jk_rentai prints as
// "0".
TEST(RecordGrids, HeadersAndCounts) {
    RaceWorkingSet set;
    set.horse_no[3] = CellValue("3");
    set.horse_name[3] = CellValue("ホース");
    set.jockey_name[3] = CellValue("騎手");
    set.jk_1st[3] = CellValue("1234");
    set.jk_2nd[3] = CellValue("0");
    set.jk_rentai[3] = CellValue(0);
    set.hs_1st[3] = CellValue("2");
    set.hs_rentai[3] = CellValue("50");
    Grid MSFlexGrid2(19, 7);
    Grid MSFlexGrid12(19, 7);

    show_jockey_record_header(MSFlexGrid2);
    show_jockey_record_grid(set, MSFlexGrid2);
    show_horse_record_header(MSFlexGrid12);
    show_horse_record_grid(set, MSFlexGrid12);

    EXPECT_EQ(test::row_texts(MSFlexGrid2, 0),
              (std::vector<std::string>{"馬番", "騎手名", "平地１着", "平地２着", "平地３着",
                                        "平地着外", "騎手連帯率(%)"}));
    EXPECT_EQ(widths(MSFlexGrid2), (std::vector<int>{270, 1000, 600, 600, 600, 600, 500}));
    EXPECT_EQ(test::row_texts(MSFlexGrid2, 3),
              (std::vector<std::string>{"3", "騎手", "1234", "0", "", "", "0"}));
    EXPECT_EQ(test::row_texts(MSFlexGrid12, 0),
              (std::vector<std::string>{"馬番", "馬名", "全１着", "全２着", "全３着", "全着外",
                                        "馬連帯率(%)"}));
    EXPECT_EQ(widths(MSFlexGrid12), (std::vector<int>{270, 1600, 600, 600, 600, 600, 500}));
    EXPECT_EQ(test::row_texts(MSFlexGrid12, 3),
              (std::vector<std::string>{"3", "ホース", "2", "", "", "", "50"}));
    EXPECT_EQ(MSFlexGrid12.row_height(0), 600);
    // The rate cell gets no background.
    EXPECT_FALSE(MSFlexGrid12.back(3, 6));
}

TEST(FeatureIndexGrid, FeaturesAsPrintedAndColoured) {
    RaceWorkingSet set;
    set.horse_no[1] = CellValue("1");
    set.f_avg5[1] = CellValue(94.6);  // prints as 95, coloured as 95
    set.f_avg3[1] = CellValue("90");
    set.f_last[1] = CellValue("");
    set.f_max5[1] = CellValue("85abc");
    for (RunnerTable* feature : {&set.f_avg5, &set.f_avg3, &set.f_last, &set.f_max5, &set.f_max3}) {
        (*feature)[2] = CellValue("*");
    }
    Grid MSFlexGrid1(19, 8);

    show_feature_index_header(MSFlexGrid1);
    show_feature_index_grid(set, MSFlexGrid1);

    EXPECT_EQ(test::row_texts(MSFlexGrid1, 0),
              (std::vector<std::string>{"馬番", "枠番", "馬名", "５走平均", "３走平均", "１走前",
                                        "５走最高", "３走最高"}));
    EXPECT_EQ(widths(MSFlexGrid1), (std::vector<int>{270, 270, 1600, 450, 450, 450, 450, 450}));
    // Frame and name were never set and print empty; a text value such as "85abc" prints exactly
    // as stored.
    EXPECT_EQ(test::row_texts(MSFlexGrid1, 1),
              (std::vector<std::string>{"1", "", "", "95", "90", "", "85abc", ""}));
    // The band compares the printed 95, which is red; 94.6 itself would fall in the blue band.
    expect_band(MSFlexGrid1, 1, 3, kRed);
    expect_band(MSFlexGrid1, 1, 4, kBlue);
    expect_band(MSFlexGrid1, 1, 6, kYellow);  // the number at the start of "85abc"
    // Row 2's '*' prints as it is and every such cell gets white.
    for (int c = 3; c <= 7; ++c) {
        EXPECT_EQ(MSFlexGrid1.text(2, c), "*");
        expect_band(MSFlexGrid1, 2, c, kWhite);
    }
}

}  // namespace
}  // namespace pelko
