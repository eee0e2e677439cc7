/*
 * Tests Grid, a table of cell texts with optional background and foreground colours, per-column
 * widths, per-row heights, counts of fixed rows and columns and a visible flag. Reads outside the
 * table give empty text or nullopt, and writes there return false and change nothing. A revision
 * counter rises with each change that takes effect; clear empties the cells and keeps the sizes,
 * and resize keeps the cells inside both the old and new shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/grid.h"

namespace pelko {
namespace {

TEST(Grid, HoldsTextsColoursAndSizesPerCell) {
    Grid grid(19, 11);
    EXPECT_EQ(grid.rows(), 19);
    EXPECT_EQ(grid.cols(), 11);
    // A grid made with only its size gets one fixed row and one fixed column.
    EXPECT_EQ(grid.fixed_rows(), 1);
    EXPECT_EQ(grid.fixed_cols(), 1);
    EXPECT_TRUE(grid.set_text(0, 0, "馬番"));
    EXPECT_TRUE(grid.set_text(18, 10, "x"));
    EXPECT_TRUE(grid.set_back(3, 4, colours::red));
    EXPECT_TRUE(grid.set_fore(3, 4, colours::white));
    EXPECT_TRUE(grid.set_col_width(0, 270));
    EXPECT_TRUE(grid.set_row_height(0, 600));
    EXPECT_EQ(grid.text(0, 0), "馬番");
    EXPECT_EQ(grid.text(18, 10), "x");
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.back(3, 4), colours::red);
    EXPECT_EQ(grid.fore(3, 4), colours::white);
    // Colours and sizes never set read as nullopt, not as a default.
    EXPECT_EQ(grid.back(4, 3), std::nullopt);
    EXPECT_TRUE(grid.set_colours(4, 3, colours::yellow, colours::black));
    EXPECT_EQ(grid.back(4, 3), colours::yellow);
    EXPECT_EQ(grid.fore(4, 3), colours::black);
    EXPECT_EQ(grid.col_width(0), 270);
    EXPECT_EQ(grid.col_width(1), std::nullopt);
    EXPECT_EQ(grid.row_height(0), 600);
}

TEST(Grid, OutOfRangeReadsAreEmptyAndWritesChangeNothing) {
    Grid grid(3, 2, 1, 0);
    grid.set_text(2, 1, "kept");
    const std::uint64_t revision = grid.revision();
    // Each pair lies outside on at least one axis, below 0 or at the size.
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}}) {
        EXPECT_EQ(grid.text(r, c), "");
        EXPECT_EQ(grid.back(r, c), std::nullopt);
        EXPECT_FALSE(grid.set_text(r, c, "x"));
        EXPECT_FALSE(grid.set_back(r, c, colours::blue));
        EXPECT_FALSE(grid.set_fore(r, c, colours::blue));
        EXPECT_FALSE(grid.set_colours(r, c, colours::blue, colours::red));
    }
    EXPECT_FALSE(grid.set_col_width(2, 100));
    EXPECT_FALSE(grid.set_row_height(-1, 100));
    EXPECT_EQ(grid.col_width(5), std::nullopt);
    // Refused writes leave the revision where it was.
    EXPECT_EQ(grid.revision(), revision);
    EXPECT_EQ(grid.text(2, 1), "kept");
    // A default Grid has no cells.
    EXPECT_EQ(Grid().text(0, 0), "");
}

TEST(Grid, ClearEmptiesEveryCellAndKeepsTheSizes) {
    Grid grid(4, 3);
    grid.set_text(0, 0, "header");
    grid.set_text(2, 2, "cell");
    grid.set_back(0, 1, colours::yellow);
    grid.set_fore(2, 2, colours::black);
    grid.set_col_width(1, 450);
    grid.set_row_height(0, 600);
    grid.clear();
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            EXPECT_EQ(grid.text(r, c), "");
            EXPECT_EQ(grid.back(r, c), std::nullopt);
            EXPECT_EQ(grid.fore(r, c), std::nullopt);
        }
    }
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.col_width(1), 450);
    EXPECT_EQ(grid.row_height(0), 600);
}

TEST(Grid, ResizeKeepsTheCellsInsideBothSizes) {
    Grid grid(3, 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) grid.set_text(r, c, std::to_string(r * 10 + c));
    }
    grid.set_back(1, 2, colours::green);
    grid.set_col_width(2, 800);
    // Cell (1,2) lies inside both 3×3 and 2×5 and keeps its text and colour; new cells start
    // empty, the dropped row 2 reads empty, and column 2 keeps its width.
    grid.resize(2, 5);
    EXPECT_EQ(grid.text(1, 2), "12");
    EXPECT_EQ(grid.back(1, 2), colours::green);
    EXPECT_EQ(grid.text(1, 3), "");
    EXPECT_EQ(grid.text(2, 0), "");
    EXPECT_EQ(grid.col_width(2), 800);
    // Only column 0 is left: (1,0) keeps "10", (1,2) is out of range and reads empty, and the new
    // row 3 is empty.
    grid.resize(4, 1);
    EXPECT_EQ(grid.text(1, 0), "10");
    EXPECT_EQ(grid.text(1, 2), "");
    EXPECT_EQ(grid.text(3, 0), "");
    // A negative row count gives 0 rows, leaving no cell to write.
    grid.resize(-2, 3);
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_FALSE(grid.set_text(0, 0, "x"));
}

TEST(Grid, RevisionCountsEveryChange) {
    Grid grid(2, 2);
    std::uint64_t last = grid.revision();
    auto changed = [&] {
        bool bumped = grid.revision() > last;
        last = grid.revision();
        return bumped;
    };
    grid.set_text(1, 1, "a");
    EXPECT_TRUE(changed());
    grid.set_back(1, 1, colours::red);
    EXPECT_TRUE(changed());
    grid.set_fore(1, 1, colours::red);
    EXPECT_TRUE(changed());
    grid.set_colours(1, 1, colours::blue, colours::white);
    EXPECT_TRUE(changed());
    grid.set_col_width(1, 100);
    EXPECT_TRUE(changed());
    grid.set_row_height(1, 100);
    EXPECT_TRUE(changed());
    grid.set_visible(false);
    EXPECT_TRUE(changed());
    EXPECT_FALSE(grid.visible());
    // Setting the value it already has is no change and leaves the revision alone.
    grid.set_visible(false);
    EXPECT_FALSE(changed());
    grid.resize(3, 3);
    EXPECT_TRUE(changed());
    grid.clear();
    EXPECT_TRUE(changed());
}

// A cell rewritten from its own text, or from part of it, or with texts of other lengths.
TEST(Grid, RewritingACellFromItsOwnTextOrWithOtherLengths) {
    Grid grid(2, 2);
    grid.set_text(1, 1, "52.3");
    // The text passed in may view the cell's own storage, so set_text must read it before
    // replacing that storage.
    grid.set_text(1, 1, grid.text(1, 1));
    EXPECT_EQ(grid.text(1, 1), "52.3");
    // Bytes 1 and 2 of "52.3" give "2.".
    grid.set_text(1, 1, std::string_view(grid.text(1, 1)).substr(1, 2));
    EXPECT_EQ(grid.text(1, 1), "2.");
    grid.set_text(1, 1, "サンプルホースの長い名前");
    // Each katakana is 3 bytes in UTF-8, so bytes 3 to 8 are the second and third characters.
    grid.set_text(1, 1, std::string_view(grid.text(1, 1)).substr(3, 6));
    EXPECT_EQ(grid.text(1, 1), "ンプ");
    grid.set_text(1, 1, "");
    EXPECT_EQ(grid.text(1, 1), "");
    grid.set_text(1, 0, std::string(40, 'x'));
    // A shorter text after a 40-byte one leaves none of the old bytes behind.
    grid.set_text(1, 0, "12345678");
    EXPECT_EQ(grid.text(1, 0), "12345678");
}

}  // namespace
}  // namespace pelko
