/*
 * Tests CellValue, which holds nothing, a text or a number: the empty state and an empty text both
 * read as empty, with number 0 and text "", a text's number is read from its digits, and a
 * number's text is the shortest decimal that reads back to the same double.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/cell_value.h"

namespace pelko {
namespace {

TEST(CellValue, EmptyStateAndEmptyTextReadAlike) {
    CellValue none;
    CellValue blank("");
    for (const CellValue& v : {none, blank}) {
        EXPECT_TRUE(v.is_empty());
        EXPECT_EQ(v.number(), 0.0);
        EXPECT_EQ(v.text(), "");
    }
    EXPECT_TRUE(none.is_empty_state());
    EXPECT_FALSE(blank.is_empty_state());  // a text, though empty
    EXPECT_FALSE(CellValue(0).is_empty());
    EXPECT_TRUE(CellValue(0).is_number());
    EXPECT_FALSE(CellValue(" ").is_empty());
}

TEST(CellValue, NumberIsReadFromTextsAndKeptFromNumbers) {
    EXPECT_EQ(CellValue("62.2").number(), 62.2);
    EXPECT_EQ(CellValue("*").number(), 0.0);
    // Spaces, even between digits, are passed over and reading stops at the first other character,
    // giving 85.
    EXPECT_EQ(CellValue(std::string(" 8 5abc")).number(), 85.0);
    EXPECT_EQ(CellValue(-3.25).number(), -3.25);
}

TEST(CellValue, NumberTextIsTheShortestRoundTripDecimal) {
    struct Case {
        double number;
        const char* text;
    };
    // 0.1 + 0.2 shows every digit its double needs, and very large or very small magnitudes switch
    // to exponent form with a sign and at least two exponent digits.
    const std::vector<Case> cases{
        {0.0, "0"},
        {-0.0, "0"},
        {12.5, "12.5"},
        {-3, "-3"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789012.0, "123456789012"},
        {0.0001, "0.0001"},
        {1e20, "1e+20"},
        {1e-7, "1e-07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellValue(c.number).text(), c.text);
    }
    EXPECT_EQ(CellValue(std::numeric_limits<double>::infinity()).text(), "inf");
}

}  // namespace
}  // namespace pelko
