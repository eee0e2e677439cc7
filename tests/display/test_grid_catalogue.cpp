/*
 * Checks grid_catalogue against the grids KensyouGrids builds: ids are distinct and run from 1 to
 * kGridCount with no gap, captions are distinct, each tab has a caption, and each built grid has
 * its entry's rows, columns and fixed columns. It also checks the order of grids and places within
 * window tabs.
 */
#include <gtest/gtest.h>

#include <set>

#include "display/grid_catalogue.h"
#include "display/kensyou_grids.h"

namespace pelko {
namespace {

// Every grid once, under a caption of its own, in a tab that exists; the model's grids take
// their sizes from it.
TEST(GridCatalogue, NamesEveryGridOnceWithItsDesignedSize) {
    std::set<int> ids;
    std::set<std::string_view> captions;
    const KensyouGrids grids;
    for (const GridEntry& entry : grid_catalogue()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        EXPECT_TRUE(captions.insert(entry.caption).second) << entry.caption;
        // Compared by address, so grid_entry must hand back the catalogue's own entry, not a copy.
        EXPECT_EQ(&grid_entry(entry.id), &entry);
        const Grid& grid = grids.grid(entry.id);
        EXPECT_EQ(grid.rows(), entry.rows) << entry.id;
        EXPECT_EQ(grid.cols(), entry.cols) << entry.id;
        EXPECT_EQ(grid.fixed_cols(), entry.fixed_cols) << entry.id;
        EXPECT_FALSE(tab_caption(entry.tab).empty());
    }
    EXPECT_EQ(ids.size(), std::size_t(kGridCount));
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), kGridCount);
    EXPECT_EQ(grid_name(15), "MSFlexGrid15");
}

TEST(GridCatalogue, TabsPagesAndFramesInTheWindowsOrder) {
    // Lists follow the window's order, not id order: the rates tab shows grid 12 before grid 2.
    EXPECT_EQ(grids_in(WindowTab::rates), (std::vector<int>{12, 2}));
    EXPECT_EQ(places_in(WindowTab::analysis),
              (std::vector<std::string_view>{"寄与率", "固有値", "主成分得点", "主成分偏差値",
                                             "分析対象"}));
    EXPECT_EQ(grids_in(WindowTab::analysis, "主成分得点"), (std::vector<int>{9, 10, 17}));
    EXPECT_EQ(places_in(WindowTab::results), (std::vector<std::string_view>{"予想", "結果"}));
    EXPECT_EQ(grids_in(WindowTab::results, "結果"), (std::vector<int>{13, 21, 20, 18, 14, 16}));
}

}  // namespace
}  // namespace pelko
