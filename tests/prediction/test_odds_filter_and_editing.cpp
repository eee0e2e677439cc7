/*
 * Tests the odds filter, which stars out the figures of runners whose odds reach a threshold or
 * are missing, and the two steps of a cell edit: choosing the starting text from the key that
 * opened it, then writing it back only into a data cell.
 */
#include <gtest/gtest.h>

#include "prediction/cell_edit.h"
#include "prediction/odds_filter.h"

namespace pelko {
namespace {

// Four rows: three runners at odds 19.9, 20.0 and none, and a row without a horse.
struct FilterFixture {
    FilterFixture() {
        // Only rows 1 to 3 get a horse number, so row 4 is no runner.
        for (int r = 1; r <= 3; ++r) set.horse_no[r] = std::to_string(r);
        const char* odds[] = {"", "19.9", "20.0", "", "5.0"};
        for (int r = 1; r <= 4; ++r) {
            for (int c = 3; c <= 11; ++c) grid.set_text(r, c, "90");
            grid.set_text(r, 10, odds[r]);
        }
    }
    RaceWorkingSet set;
    Grid grid{19, 12, 1, 1};
};

TEST(OddsFilter, ExcludesLongAndMissingOddsOfRunnersOnly) {
    FilterFixture f;
    // At threshold 20, odds of 19.9 stay and 20.0 is starred, so the limit is inclusive; empty
    // odds are starred too.
    ASSERT_TRUE(exclude_horses(f.grid, f.set, "20"));
    EXPECT_EQ(f.grid.text(1, 3), "90");
    EXPECT_EQ(f.grid.text(1, 10), "19.9");
    for (int r : {2, 3}) {
        for (int c = 3; c <= 11; ++c) EXPECT_EQ(f.grid.text(r, c), "*") << r << "," << c;
        // Column 2 lies outside the starred span of columns 3 to 11.
        EXPECT_EQ(f.grid.text(r, 2), "");
    }
    EXPECT_EQ(f.grid.text(4, 10), "5.0");  // no horse number: untouched
    EXPECT_TRUE(f.grid.visible());
    EXPECT_EQ(f.set.row_idx, 19);
}

TEST(OddsFilter, AThresholdThatIsNotANumberMarksNothing) {
    // The threshold must be wholly a number: "20倍" is refused although it begins with one.
    for (const char* threshold : {"", "abc", "20倍"}) {
        FilterFixture f;
        const Result<void> refused = exclude_horses(f.grid, f.set, threshold);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().code, ErrorCode::odds_threshold_not_a_number);
        EXPECT_EQ(refused.error().value, threshold);
        EXPECT_EQ(f.grid.text(2, 3), "90") << threshold;
    }
}

TEST(CellEdit, KeysAndDoubleClickStartTheEditAndOnlyDataCellsTakeIt) {
    EXPECT_EQ(start_cell_edit('7', "7", "85"), "7");
    EXPECT_EQ(start_cell_edit(kDoubleClickKey, "", "85"), "85");
    // Key code 8 opens the cell with its current text, as a double click does; '7' and the
    // negative code start from the typed text.
    EXPECT_EQ(start_cell_edit(8, "", "85"), "85");
    EXPECT_EQ(start_cell_edit(-32097, "指", "85"), "指");

    Grid grid(19, 12, 1, 1);
    EXPECT_TRUE(commit_cell_edit(grid, 1, 3, "99"));
    EXPECT_EQ(grid.text(1, 3), "99");
    EXPECT_TRUE(commit_cell_edit(grid, 18, 11, "x"));
    // Header row 0, column 0 and row 19 are refused, and a refused edit writes nothing.
    EXPECT_FALSE(commit_cell_edit(grid, 0, 3, "header"));
    EXPECT_FALSE(commit_cell_edit(grid, 1, 0, "7"));
    EXPECT_FALSE(commit_cell_edit(grid, 19, 3, "7"));
    EXPECT_EQ(grid.text(0, 3), "");
}

}  // namespace
}  // namespace pelko
