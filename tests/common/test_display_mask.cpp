/*
 * Tests format_mask, which prints a number, a text or a CellValue through a mask of # and 0 digit
 * places, an optional point and optional thousands commas. A # shows a digit only where the value
 * needs one, a 0 always shows one, and values round half away from zero on their exact binary
 * value. Texts are formatted only when the whole text reads as a number and are otherwise shown as
 * they are. exactly_rounded gives an independent answer from the full decimal expansion for a
 * sweep of values near halves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/display_mask.h"

namespace pelko {
namespace {

struct NumberCase {
    double value;
    const char* mask;
    const char* text;
};

TEST(DisplayMask, FormatsNumbersAsEachMaskPrintsThem) {
    // Rounding comes first: 0.4 under "###" becomes 0 and prints nothing, 9.96 under "##.0"
    // carries into a new digit, and grouping goes on past the commas the mask spells out, as
    // 1234567 under "###,###" shows.
    const std::vector<NumberCase> cases{
        // Whole numbers without leading zeros, nothing for 0.
        {0, "#", ""},
        {3, "#", "3"},
        {12, "##", "12"},
        {2000, "##", "2000"},  // more digits than placeholders print in full
        {0, "##", ""},
        {0.4, "###", ""},
        {0.5, "###", "1"},
        {95, "###", "95"},
        // At least one digit.
        {0, "##0", "0"},
        {0.4, "##0", "0"},
        {80.5, "##0", "81"},
        {79.6, "##0", "80"},
        {123, "##0", "123"},
        {0, "####0", "0"},
        {54321, "####0", "54321"},
        // One decimal, no digit before the point below 1.
        {0, "##.0", ".0"},
        {8.9, "##.0", "8.9"},
        {62.24, "##.0", "62.2"},
        {9.96, "##.0", "10.0"},
        {0.5, "####.0", ".5"},
        {12.3, "####.0", "12.3"},
        {0, "####.0", ".0"},
        // Three decimals, at least one digit before the point.
        {0.412, "##0.000", "0.412"},
        {23.0769, "##0.000", "23.077"},
        {-1.25, "###0.000", "-1.250"},
        {0, "###0.000", "0.000"},
        {1234.5, "###0.000", "1234.500"},
        // Thousands grouping.
        {12340, "#,###,###", "12,340"},
        {999, "#,###,###", "999"},
        {1000, "#,###,###", "1,000"},
        {1234567, "#,###,###", "1,234,567"},
        {0, "#,###,###", ""},
        {123456, "###,###", "123,456"},
        {1234567, "###,###", "1,234,567"},
        {450, "###,###", "450"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(format_mask(c.value, c.mask), c.text) << c.value << " with " << c.mask;
    }
}

TEST(DisplayMask, RoundsHalfAwayFromZeroOnTheExactBinaryValue) {
    const std::vector<NumberCase> cases{
        // Exact halves round away from zero (round-half-even would differ in most).
        {0.5, "#", "1"},
        {2.5, "##0", "3"},
        {-2.5, "##0", "-3"},
        {9.5, "#", "10"},
        {99.5, "##0", "100"},
        {0.25, "##.0", ".3"},
        {62.25, "##.0", "62.3"},
        {99.75, "##.0", "99.8"},
        {1.0625, "###0.000", "1.063"},
        {-1.0625, "###0.000", "-1.063"},
        {0.0625, "##0.000", "0.063"},
        // Decimal literals that are not halves in binary round by their true value.
        {0.15, "##.0", ".1"},           // 0.1499999999999999944...
        {0.35, "##.0", ".3"},           // 0.3499999999999999778...
        {0.05, "##.0", ".1"},           // 0.0500000000000000027...
        {1.45, "##.0", "1.4"},          // 1.4499999999999999556...
        {2.0005, "###0.000", "2.001"},  // 2.0005000000000001669...
        {1.0005, "###0.000", "1.000"},  // 1.0004999999999999449...
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(format_mask(c.value, c.mask), c.text) << c.value << " with " << c.mask;
    }
}

// The digits of |value| rounded half up to `decimals` places, taken from its exact
// decimal expansion: what every mask with that many decimals must print.
std::string exactly_rounded(double value, int decimals) {
    // 400 characters hold the 309 integer digits of the largest double, the point and 80 decimals.
    std::array<char, 400> buffer;
    // 80 fixed decimals are more than any value passed here needs, the smallest being near 0.0005
    // with at most 63, so digits holds the exact expansion of the magnitude; the sign is added
    // back after rounding.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                   std::chars_format::fixed, 80)
                         .ptr;
    std::string digits(buffer.data(), end);
    const std::size_t point = digits.find('.');
    // The integer digits and the first decimals fraction digits form one digit string, so a carry
    // can run from the fraction into the whole part.
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, std::size_t(decimals));
    // As the expansion is exact, the first dropped digit alone decides: 5 or more rounds the
    // magnitude up, which is half away from zero once the sign is restored.
    if (digits[point + 1 + std::size_t(decimals)] >= '5') {
        // Trailing 9s turn to 0 and the carry moves left: 9.96 to one decimal keeps 99, which
        // becomes 00, and a 1 is put in front, giving 10.0.
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    std::string whole = kept.substr(0, kept.size() - std::size_t(decimals));
    // Leading zeros go but one digit always stays, so "00" becomes "0" and "05" becomes "5".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // The sign comes from value, so -0.0004 keeps its minus while -0.0 gets none, as the sign
    // tests below expect.
    std::string text = (value < 0 ? "-" : "") + whole;
    if (decimals > 0) text += "." + kept.substr(kept.size() - std::size_t(decimals));
    return text;
}

TEST(DisplayMask, ValuesNextToEveryHalfRoundAsTheirExactDigits) {
    // Masks of 0 places show every digit, so their text compares directly with exactly_rounded.
    const std::array<const char*, 4> masks{"0", "0.0", "0.00", "0.000"};
    // k steps by 7 over ±30000 and places puts the half at 0 to 3 decimals, e.g. k = 3 with places
    // 3 gives 0.035; each is tried as is, one ulp either side, and as k/1024, an exact binary
    // fraction.
    for (int k = -30000; k <= 30000; k += 7) {
        for (int places = 1; places <= 4; ++places) {
            const double near_half = (k + 0.5) / std::pow(10.0, places - 1);
            for (double value : {near_half, std::nextafter(near_half, 1e9),
                                 std::nextafter(near_half, -1e9), k / 1024.0}) {
                for (int decimals = 0; decimals < 4; ++decimals) {
                    EXPECT_EQ(format_mask(value, masks[std::size_t(decimals)]),
                              exactly_rounded(value, decimals))
                        << value << " to " << decimals;
                }
            }
        }
    }
}

TEST(DisplayMask, NegativeNumbersKeepTheirSignWhenTheyRoundToZero) {
    EXPECT_EQ(format_mask(-0.0004, "###0.000"), "-0.000");
    EXPECT_EQ(format_mask(-0.04, "##.0"), "-.0");
    EXPECT_EQ(format_mask(-0.4, "##0"), "-0");
    EXPECT_EQ(format_mask(-0.0, "###0.000"), "0.000");
    EXPECT_EQ(format_mask(-7.0, "##"), "-7");
}

TEST(DisplayMask, LargeAndTinyValuesPrintAllTheirDigits) {
    EXPECT_EQ(format_mask(1e20, "#,###,###"), "100,000,000,000,000,000,000");
    EXPECT_EQ(format_mask(123456789012.0, "##0"), "123456789012");
    const std::string max = format_mask(std::numeric_limits<double>::max(), "##0.000");
    // The largest double has 309 integer digits, so its text is those digits and ".000".
    EXPECT_EQ(max.size(), 309u + 4u);
    EXPECT_EQ(max.substr(0, 17), "17976931348623157");
    EXPECT_EQ(max.substr(309), ".000");
    EXPECT_EQ(format_mask(std::numeric_limits<double>::denorm_min(), "###0.000"), "0.000");
    // The smallest negative subnormal rounds to zero under all-# places and leaves only the sign.
    EXPECT_EQ(format_mask(-std::numeric_limits<double>::denorm_min(), "#"), "-");
}

TEST(DisplayMask, TextsAreFormattedOnlyWhenTheyAreNumbers) {
    struct Case {
        const char* text;
        const char* mask;
        const char* shown;
    };
    // Blank text stays blank even under "##.0", so it is not read as 0; "-0" reads as negative
    // zero and prints no sign; "1 2", "1,234" and "85abc" are not whole numbers and stay as typed,
    // unlike CellValue::number.
    const std::vector<Case> cases{
        {"", "##0", ""},
        {"   ", "##0", ""},
        {"   ", "##.0", ""},
        {"05", "##", "5"},
        {"00", "##", ""},
        {" 12 ", "##", "12"},
        {"2000", "##", "2000"},
        {"-12", "##0", "-12"},
        {"0", "##0", "0"},
        {"0", "##", ""},
        {"-0", "##0", "0"},
        {"9007199254740993", "##0", "9007199254740992"},  // read as the nearest double
        {"80.5", "##0", "81"},
        {"-0.0004", "###0.000", "-0.000"},
        {"1e2", "##0", "100"},
        {"12340", "#,###,###", "12,340"},
        {"*", "##0", "*"},
        {"1,234", "##0", "1,234"},
        {"85abc", "##0", "85abc"},
        {"1e", "##0", "1e"},
        {"1 2", "##0", "1 2"},
        {"取消", "##", "取消"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_mask(c.text, c.mask), c.shown) << '"' << c.text << "\" with " << c.mask;
        EXPECT_EQ(format_mask(std::string(c.text), c.mask), c.shown);
        // A CellValue holding text follows the text rule, not its number().
        EXPECT_EQ(format_mask(CellValue(c.text), c.mask), c.shown);
    }
}

TEST(DisplayMask, CellValuesFormatByWhatTheyHold) {
    EXPECT_EQ(format_mask(CellValue(), "##0"), "");
    EXPECT_EQ(format_mask(CellValue(0), "##0"), "0");
    // CellValue(0) is a number and formats as 0, while an empty CellValue prints nothing even
    // under "##0".
    EXPECT_EQ(format_mask(CellValue(0), "##"), "");
    EXPECT_EQ(format_mask(CellValue(12.34), "##.0"), "12.3");
}

}  // namespace
}  // namespace pelko
