/*
 * Checks the odds CSV. parse_odds_file turns text and a path into lines, each with its file line
 * number, horse number, odds written with one decimal, and a training figure that may be empty.
 * Bad input gives an Error with code, row, value and path, which english_text and japanese_text
 * both render with the line number. write_odds copies each line into the row whose column 0 holds
 * that horse number: odds to column 10, training to column 11. read_odds_file reads the text from
 * disk first.
 */
#include <gtest/gtest.h>

#include "prediction/odds_file.h"
#include "support/temp_dir.h"
#include "wording/english_text.h"
#include "wording/japanese_text.h"

namespace pelko {
namespace {

TEST(OddsFile, ReadsOddsAsTheGridShowsThemAndTrainingWhereGiven) {
    const auto sheet = parse_odds_file(
        "\xEF\xBB\xBFhorse_no,odds,training\r\n1,26.7,3\r\n\r\n02, 3 ,\r\n18,9999.9,5\r\n",
        "odds.csv");
    ASSERT_TRUE(sheet) << english_text(sheet.error());
    ASSERT_EQ(sheet->lines.size(), 3u);
    EXPECT_EQ(sheet->lines[0].line, 2);
    EXPECT_EQ(sheet->lines[0].odds, "26.7");
    EXPECT_EQ(sheet->lines[0].training, "3");
    EXPECT_EQ(sheet->lines[1].line, 4);  // the empty line 3 is skipped
    EXPECT_EQ(sheet->lines[1].horse_no, 2);
    EXPECT_EQ(sheet->lines[1].odds, "3.0");
    EXPECT_EQ(sheet->lines[1].training, "");
    EXPECT_EQ(sheet->lines[2].odds, "9999.9");

    // A last line without a newline is read. A header with no runners is accepted and gives no
    // lines.
    const auto plain = parse_odds_file("horse_no,odds\n5,1.0", "odds.csv");
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->lines.size(), 1u);
    EXPECT_EQ(plain->lines[0].odds, "1.0");
    EXPECT_TRUE(parse_odds_file("horse_no,odds\n", "odds.csv"));
}

// Every refusal names its line, and the text concerned, in both languages.
TEST(OddsFile, RefusalsNameTheirLine) {
    struct Case {
        const char* text;
        ErrorCode code;
        int line;
        const char* value;
    };
    // The accepted ranges follow from these cases. Horse numbers run 1 to 18 in plain ASCII
    // digits. Odds run from 1.0 to 9999.9 with at most one decimal, digits on both sides of the
    // point, and no exponent or quotes. Training is 1 to 5 or empty. A repeated horse is reported
    // on its second line, counting the blank line.
    const Case cases[] = {
        {"", ErrorCode::odds_file_bad_header, 1, ""},
        {"horse,odds\n1,2.0\n", ErrorCode::odds_file_bad_header, 1, "horse,odds"},
        {"horse_no,odds,training,x\n", ErrorCode::odds_file_bad_header, 1,
         "horse_no,odds,training,x"},
        {"horse_no\n", ErrorCode::odds_file_bad_header, 1, "horse_no"},
        {"horse_no,odds\n1,2.0,3\n", ErrorCode::odds_file_malformed_line, 2, "1,2.0,3"},
        {"horse_no,odds,training\n1,2.0\n", ErrorCode::odds_file_malformed_line, 2, "1,2.0"},
        {"horse_no,odds\n1,2.0\n3\n", ErrorCode::odds_file_malformed_line, 3, "3"},
        {"horse_no,odds\n0,2.0\n", ErrorCode::odds_file_bad_horse_no, 2, "0"},
        {"horse_no,odds\n19,2.0\n", ErrorCode::odds_file_bad_horse_no, 2, "19"},
        {"horse_no,odds\n,2.0\n", ErrorCode::odds_file_bad_horse_no, 2, ""},
        {"horse_no,odds\n-1,2.0\n", ErrorCode::odds_file_bad_horse_no, 2, "-1"},
        {"horse_no,odds\n１,2.0\n", ErrorCode::odds_file_bad_horse_no, 2, "１"},
        {"horse_no,odds\n1,0.9\n", ErrorCode::odds_file_bad_odds, 2, "0.9"},
        {"horse_no,odds\n1,2.55\n", ErrorCode::odds_file_bad_odds, 2, "2.55"},
        {"horse_no,odds\n1,2.\n", ErrorCode::odds_file_bad_odds, 2, "2."},
        {"horse_no,odds\n1,.5\n", ErrorCode::odds_file_bad_odds, 2, ".5"},
        {"horse_no,odds\n1,\n", ErrorCode::odds_file_bad_odds, 2, ""},
        {"horse_no,odds\n1,10000\n", ErrorCode::odds_file_bad_odds, 2, "10000"},
        {"horse_no,odds\n1,2e1\n", ErrorCode::odds_file_bad_odds, 2, "2e1"},
        {"horse_no,odds\n1,\"2.0\"\n", ErrorCode::odds_file_bad_odds, 2, "\"2.0\""},
        {"horse_no,odds,training\n1,2.0,6\n", ErrorCode::odds_file_bad_training, 2, "6"},
        {"horse_no,odds,training\n1,2.0,0\n", ErrorCode::odds_file_bad_training, 2, "0"},
        {"horse_no,odds,training\n1,2.0,A\n", ErrorCode::odds_file_bad_training, 2, "A"},
        {"horse_no,odds\n1,2.0\n2,3.0\n\n1,4.0\n", ErrorCode::odds_file_repeated_horse, 5, "1"},
        {"horse_no,odds\n1,\xFF\xFE\n", ErrorCode::odds_file_bad_odds, 2,
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        const auto refused = parse_odds_file(c.text, "odds.csv");
        ASSERT_FALSE(refused) << c.text;
        const Error& error = refused.error();
        EXPECT_EQ(error.code, c.code) << c.text;
        EXPECT_EQ(error.row, c.line) << c.text;
        EXPECT_EQ(error.value, c.value) << c.text;
        EXPECT_EQ(error.path, "odds.csv");
        const std::string line = "line " + std::to_string(c.line) + ": ";
        // The English text begins "odds.csv line N: ", and the Japanese text holds N followed by
        // 行目.
        EXPECT_NE(english_text(error).find("odds.csv " + line), std::string::npos)
            << english_text(error);
        EXPECT_NE(japanese_text(error).find(std::to_string(c.line) + "行目"), std::string::npos)
            << japanese_text(error);
    }
    const auto repeated = parse_odds_file("horse_no,odds\n1,2.0\n2,3.0\n1,4.0\n", "o.csv");
    // Horse 1 is given twice, so count is 2, and the message names both lines.
    EXPECT_EQ(repeated.error().count, 2u);
    EXPECT_EQ(english_text(repeated.error()),
              "o.csv line 4: horse number 1 again, first given on line 2");
    // A 100-digit value is quoted as its first 40 characters followed by an ellipsis.
    const auto long_value = parse_odds_file("horse_no,odds\n1," + std::string(100, '9'), "o.csv");
    EXPECT_EQ(long_value.error().value, std::string(40, '9') + "…");
}

// Runner rows 1 and 2 (horse numbers 3 and 5), a row without a horse.
Grid index_grid() {
    // Column 11 holds "2" in rows 1 to 3, so the tests can see when an empty training figure
    // leaves a cell alone. Row 3 has no horse number.
    Grid grid(19, 12, 1, 1);
    grid.set_text(1, 0, "3");
    grid.set_text(2, 0, "5");
    for (int r = 1; r <= 3; ++r) grid.set_text(r, 11, "2");
    return grid;
}

TEST(OddsFile, WritesOddsAndTrainingIntoTheRowsOfTheirHorses) {
    Grid grid = index_grid();
    const auto sheet = parse_odds_file("horse_no,odds,training\n5,12.5,4\n3,2.0,\n", "o.csv");
    ASSERT_TRUE(sheet);
    // Rows are found by horse number, not by file order: horse 5 comes first in the file but lands
    // in row 2.
    ASSERT_TRUE(write_odds(grid, *sheet));
    EXPECT_EQ(grid.text(1, 10), "2.0");
    EXPECT_EQ(grid.text(1, 11), "2");  // empty training: the cell stays
    EXPECT_EQ(grid.text(2, 10), "12.5");
    EXPECT_EQ(grid.text(2, 11), "4");
    // The row without a horse is untouched.
    EXPECT_EQ(grid.text(3, 10), "");
}

TEST(OddsFile, AHorseTheRaceLacksWritesNothing) {
    Grid grid = index_grid();
    const auto sheet = parse_odds_file("horse_no,odds\n3,2.0\n7,3.0\n", "o.csv");
    ASSERT_TRUE(sheet);
    const Result<void> refused = write_odds(grid, *sheet);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::odds_file_unknown_horse);
    EXPECT_EQ(refused.error().row, 3);
    EXPECT_EQ(english_text(refused.error()),
              "o.csv line 3: no runner of the race has horse number 7");
    EXPECT_EQ(grid.text(1, 10), "");
}

TEST(OddsFile, AFileThatCannotBeReadIsNamed) {
    test::TempDir temp;
    // A file that does not exist is reported by its name.
    const auto missing = read_odds_file(temp / "none.csv");
    ASSERT_FALSE(missing);
    EXPECT_NE(english_text(missing.error()).find("none.csv"), std::string::npos);
}

}  // namespace
}  // namespace pelko
