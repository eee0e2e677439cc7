/*
 * Tests that fill a working set or a race's results, call each grid's header function and then its
 * fill function, and read back texts, widths, heights and cell colours. The finish grid takes
 * colours from the finishing positions. The win and place grids take the background of the
 * predicted grid MSFlexGrid15 at column 3, in the row named by each paid horse number; rank
 * colours carry over, and other colours or other columns do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/kensyou_grids.h"
#include "display/result_grids.h"

namespace pelko {
namespace {

using Texts = std::vector<std::string>;

// Collects one column from top to bottom, so the expected lists start with the header text in row
// 0.
Texts column_texts(const Grid& grid, int col) {
    Texts texts;
    for (int r = 0; r < grid.rows(); ++r) texts.push_back(grid.text(r, col));
    return texts;
}

// Rows 1 to 6 hold positions 2, 1, 4, 3, blank and 10, so only rows 2, 1 and 4 (first, second,
// third) get a colour.
TEST(FinishGrid, FirstThreePositionsColoured) {
    KensyouGrids grids;
    RaceWorkingSet set;
    const char* positions[] = {"2", "1", "4", "3", "", "10"};
    for (int r = 1; r <= 6; ++r) {
        set.horse_no[r] = CellValue(std::to_string(r + 2));
        set.result_rank[r] = CellValue(positions[r - 1]);
    }
    // Row 15 lies beyond the six filled runners; it must come back empty.
    grids.MSFlexGrid13.set_text(15, 0, "old");
    show_finish_header(grids.MSFlexGrid13);
    show_finish_grid(grids.MSFlexGrid13, set);
    const Grid& g = grids.MSFlexGrid13;

    EXPECT_EQ(g.text(0, 0), "馬番");
    EXPECT_EQ(g.text(0, 1), "結果順位");
    EXPECT_EQ(g.col_width(1), 450);
    EXPECT_EQ(g.row_height(0), 600);
    EXPECT_EQ(g.text(1, 0), "3");
    EXPECT_EQ(g.text(15, 0), "");  // every row is written
    // Position 1 is red, 2 blue and 3 yellow; a blank or "10" leaves the cell with no colour.
    const std::optional<Colour> back[] = {colours::blue,   colours::red, std::nullopt,
                                          colours::yellow, std::nullopt, std::nullopt};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(g.back(r, 1), back[r - 1]) << r;
    // Text on red is white and text on yellow is black, so each rank colour sets its text colour
    // too.
    EXPECT_EQ(g.fore(2, 1), colours::white);
    EXPECT_EQ(g.fore(4, 1), colours::black);
}

TEST(PayoutGrids, CombinationPayoutAndPopularityOfEachResult) {
    KensyouGrids grids;
    RaceResults results;
    // The third slot of each list is an empty CellValue; its row must come out blank.
    results.quinella_comb = {CellValue("3-11"), CellValue("3-12"), CellValue()};
    results.quinella_pay = {CellValue("1,230円"), CellValue("4,560円"), CellValue()};
    results.quinella_pop = {CellValue("5人気"), CellValue("12人気"), CellValue()};
    // Only wide slot 2 is set, so rows 1 and 2 of the wide grid stay blank and row 3 shows "1-2".
    results.wide_comb[2] = CellValue("1-2");
    results.bracket_pay[0] = CellValue("780円");
    // A hit colour of the bet list that is already there stays.
    grids.MSFlexGrid14.set_back(1, 0, colours::red);

    show_quinella_header(grids.MSFlexGrid14);
    show_quinella_payouts(grids.MSFlexGrid14, results);
    show_wide_header(grids.MSFlexGrid16);
    show_wide_payouts(grids.MSFlexGrid16, results);
    show_bracket_header(grids.MSFlexGrid18);
    show_bracket_payouts(grids.MSFlexGrid18, results);

    EXPECT_EQ(column_texts(grids.MSFlexGrid14, 0), (Texts{"馬連", "3-11", "3-12", ""}));
    EXPECT_EQ(column_texts(grids.MSFlexGrid14, 1), (Texts{"払戻金(円)", "1,230円", "4,560円", ""}));
    EXPECT_EQ(column_texts(grids.MSFlexGrid14, 2), (Texts{"馬連人気", "5人気", "12人気", ""}));
    EXPECT_EQ(grids.MSFlexGrid14.back(1, 0), colours::red);
    EXPECT_EQ(column_texts(grids.MSFlexGrid16, 0), (Texts{"ワイド", "", "", "1-2"}));
    EXPECT_EQ(grids.MSFlexGrid16.text(0, 2), "ワイド人気");
    EXPECT_EQ(column_texts(grids.MSFlexGrid18, 1), (Texts{"払戻金(円)", "780円", "", ""}));
    EXPECT_EQ(grids.MSFlexGrid18.text(0, 0), "枠連");
    EXPECT_EQ(grids.MSFlexGrid18.col_width(2), 1000);
    EXPECT_EQ(grids.MSFlexGrid18.row_height(0), std::nullopt);  // as designed
}

TEST(PayoutGrids, WinAndPlaceHorsesTakeTheirPredictedRankColour) {
    KensyouGrids grids;
    // Rows 5, 7, 3 and 6 get rank colours in column 3. Row 2 gets white and row 4 gets blue only
    // in column 5, so horses 2 and 4 must stay uncoloured.
    grids.MSFlexGrid15.set_back(5, 3, colours::red);
    grids.MSFlexGrid15.set_back(7, 3, colours::green);
    grids.MSFlexGrid15.set_back(2, 3, colours::white);  // not a rank colour
    grids.MSFlexGrid15.set_back(4, 5, colours::blue);   // another column
    grids.MSFlexGrid15.set_back(3, 3, colours::blue);
    grids.MSFlexGrid15.set_back(6, 3, colours::yellow);
    RaceResults results;
    // A dead heat for first between horses 5 and 7.
    results.win_no = {CellValue("5"), CellValue("7"), CellValue()};
    results.win_pay = {CellValue("250円"), CellValue("310円"), CellValue()};
    results.place_no = {CellValue("5"), CellValue("2"), CellValue("4"), CellValue("3"),
                        CellValue("6")};
    results.place_pay = {CellValue("110円"), CellValue("150円"), CellValue("190円"),
                         CellValue("210円"), CellValue("230円")};

    show_win_header(grids.MSFlexGrid21);
    show_win_payouts(grids.MSFlexGrid21, results, grids.MSFlexGrid15);
    show_place_header(grids.MSFlexGrid20);
    show_place_payouts(grids.MSFlexGrid20, results, grids.MSFlexGrid15);

    const Grid& win = grids.MSFlexGrid21;
    EXPECT_EQ(column_texts(win, 0), (Texts{"単勝", "5", "7", ""}));
    EXPECT_EQ(column_texts(win, 1), (Texts{"払戻金(円)", "250円", "310円", ""}));
    EXPECT_EQ(win.back(1, 0), colours::red);
    EXPECT_EQ(win.fore(1, 0), colours::white);
    EXPECT_EQ(win.back(2, 0), colours::green);
    EXPECT_EQ(win.fore(2, 0), colours::black);
    EXPECT_EQ(win.back(3, 0), std::nullopt);  // empty slot: the header row matches nothing

    const Grid& place = grids.MSFlexGrid20;
    // Place horses 5, 2, 4, 3 and 6 map to red, none, none, blue and yellow.
    EXPECT_EQ(column_texts(place, 0), (Texts{"複勝", "5", "2", "4", "3", "6"}));
    EXPECT_EQ(place.back(1, 0), colours::red);
    for (int k = 2; k <= 3; ++k) EXPECT_EQ(place.back(k, 0), std::nullopt) << k;
    EXPECT_EQ(place.back(4, 0), colours::blue);
    EXPECT_EQ(place.fore(4, 0), colours::white);
    EXPECT_EQ(place.back(5, 0), colours::yellow);
    EXPECT_EQ(place.fore(5, 0), colours::black);
}

// Every row of MSFlexGrid15 is red in column 3. A number past the last row, a negative number and
// a number too large for an int must still mark nothing.
TEST(PayoutGrids, HorseNumbersThatNameNoRowMarkNothing) {
    KensyouGrids grids;
    for (int r = 0; r < 19; ++r) grids.MSFlexGrid15.set_back(r, 3, colours::red);
    RaceResults results;
    results.win_no = {CellValue("25"), CellValue("-3"), CellValue("1e300")};
    show_win_payouts(grids.MSFlexGrid21, results, grids.MSFlexGrid15);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(grids.MSFlexGrid21.back(k, 0), std::nullopt) << k;
}

}  // namespace
}  // namespace pelko
