/*
 * Checks how the KensyouGrids set is cleared, hidden and shown. Grids are numbered 1 to kGridCount
 * and reached through grid(n) or by their named members. A prediction run clears and hides
 * everything, then shows the data grids and later the analysis grids. A reanalysis clears and
 * hides only the analysis grids.
 */
#include <gtest/gtest.h>

#include "display/grid_clear.h"

namespace pelko {
namespace {

// Marks cell (0,0) of every grid with text and a red background, so a clear shows in both.
void fill_everything(KensyouGrids& grids) {
    for (int n = 1; n <= kGridCount; ++n) {
        grids.grid(n).set_text(0, 0, "x");
        grids.grid(n).set_back(0, 0, colours::red);
    }
}

TEST(GridClear, APredictionRunClearsEverythingAndShowsEverythingAtTheEnd) {
    KensyouGrids grids;
    fill_everything(grids);
    clear_all_grids(grids);
    hide_all_grids(grids);
    for (int n = 1; n <= kGridCount; ++n) {
        EXPECT_EQ(grids.grid(n).text(0, 0), "");
        EXPECT_EQ(grids.grid(n).back(0, 0), std::nullopt);
        EXPECT_FALSE(grids.grid(n).visible());
    }
    // Hiding also hides the points label, which comes back with the analysis grids showing "18".
    EXPECT_FALSE(grids.points.Label12_visible);
    show_data_grids(grids);
    EXPECT_TRUE(grids.MSFlexGrid3.visible());
    // After the data grids are shown, grid 3 is visible but grid 15 waits for the analysis grids.
    EXPECT_FALSE(grids.MSFlexGrid15.visible());
    show_analysis_grids(grids);
    for (int n = 1; n <= kGridCount; ++n) EXPECT_TRUE(grids.grid(n).visible()) << n;
    EXPECT_TRUE(grids.points.Label12_visible && grids.points.UpDown2_visible &&
                grids.points.Label13_visible);
    EXPECT_EQ(grids.points.Label12, "18");
}

TEST(GridClear, AReanalysisKeepsTheInputGridsAndHidesTheIndexGridKeepingItsCells) {
    KensyouGrids grids;
    fill_everything(grids);
    clear_analysis_grids(grids);
    hide_analysis_grids(grids);
    // The input grids 1, 2, 3 and 12 keep their text. Grid 3 is hidden all the same, while 1, 2
    // and 12 stay visible.
    for (int n : {1, 2, 3, 12}) EXPECT_EQ(grids.grid(n).text(0, 0), "x") << n;
    for (int n : {4, 5, 11, 13, 22}) EXPECT_EQ(grids.grid(n).text(0, 0), "") << n;
    EXPECT_FALSE(grids.MSFlexGrid3.visible());
    EXPECT_TRUE(grids.MSFlexGrid1.visible() && grids.MSFlexGrid2.visible() &&
                grids.MSFlexGrid12.visible());
}

// Sizes as built by the default constructor, including the count of fixed columns.
TEST(KensyouGrids, DesignedSizes) {
    KensyouGrids grids;
    EXPECT_EQ(grids.MSFlexGrid3.rows(), 19);
    EXPECT_EQ(grids.MSFlexGrid3.cols(), 12);
    EXPECT_EQ(grids.MSFlexGrid8.rows(), 13);
    EXPECT_EQ(grids.MSFlexGrid14.fixed_cols(), 0);
    EXPECT_EQ(grids.MSFlexGrid22.cols(), 2);
    EXPECT_EQ(grids.MSFlexGrid19.rows(), 3);
}

}  // namespace
}  // namespace pelko
