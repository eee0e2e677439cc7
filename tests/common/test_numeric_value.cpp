#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/numeric_value.h"

namespace pelko {
namespace {

// Blanks anywhere are dropped before the number is read.
TEST(NumericValue, ReadsTheLongestLeadingNumber) {
    struct Case {
        std::string text;
        double value;
    };
    const std::vector<Case> cases{
        {"", 0},           {"*", 0},     {"abc", 0},     {"-", 0},       {".", 0},
        {"0", 0},          {"42", 42},   {"00123", 123}, {"  7  ", 7},   {"1 2 3", 123},
        {"- 1 . 5", -1.5}, {"+7", 7},    {"-.5", -0.5},  {"5.", 5},      {"1.2.3", 1.2},
        {"85abc", 85},     {"1,234", 1}, {"62.2", 62.2}, {"1e3", 1000},  {"1E-2", 0.01},
        {"1 e 2", 100},    {"1e", 1},    {"1e+", 1},     {"2.5ex", 2.5}, {"\t3\n", 3},
        {"1e-400", 0},     {"0.1", 0.1}, {"5-12", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumericValue, OutOfRangeAndVeryLongNumbers) {
    EXPECT_EQ(numeric_value("1e999"), HUGE_VAL);
    EXPECT_EQ(numeric_value("-1e999"), -HUGE_VAL);
    EXPECT_EQ(numeric_value("0.000001e-999999999999999999"), 0.0);
    EXPECT_EQ(numeric_value("0e999999"), 0.0);
    // Far longer than a double's digits, with blanks inside: still read exactly.
    std::string zeros(1000, '0');
    EXPECT_EQ(numeric_value(zeros + "1 5"), 15.0);
    EXPECT_EQ(numeric_value("0." + zeros + "1e1001"), 1.0);
}

// Plain decimals of every length read as the nearest double, as a full conversion reads
// them: around 2^53, beyond 19 digits, with up to and past 22 decimals.
TEST(NumericValue, PlainDecimalsReadAsTheNearestDouble) {
    const std::vector<std::string> texts{
        "9007199254740992",
        "9007199254740993",
        "9007199254740995",
        "123456789012345678",
        "1234567890123456789",
        "12345678901234567890",
        "0.1",
        "0.30000000000000004",
        "4.35",
        "-62.25",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
        "1.7976931348623157",
        "900719925474099.3",
        "0.9007199254740993",
        "-0.000",
        "00000000000000000000042",
        "1.5.5",
    };
    for (const std::string& text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(numeric_value(text), expected) << text;
        EXPECT_EQ(std::signbit(numeric_value(text)), std::signbit(expected)) << text;
    }
}

// A plain number is read in one pass only when the whole text is one: then it is a
// number text with the value numeric_value reads; any other text is left to those two.
TEST(NumericValue, PlainNumbersAreWholeNumberTexts) {
    const std::vector<std::string> plain{"85", "-12.3", "052.4", "+.5", "5.", "-0", "0.000"};
    for (const std::string& text : plain) {
        ASSERT_TRUE(plain_number(text).has_value()) << text;
        EXPECT_TRUE(is_number_text(text)) << text;
        EXPECT_EQ(*plain_number(text), numeric_value(text)) << text;
        EXPECT_EQ(std::signbit(*plain_number(text)), std::signbit(numeric_value(text))) << text;
    }
    const std::vector<std::string> other{"",     "-",     ".",     "1e3",
                                         " 5",   "5 ",    "1.2.3", "85abc",
                                         "5-12", "1,234", "*",     "12345678901234567890"};
    for (const std::string& text : other) EXPECT_FALSE(plain_number(text).has_value()) << text;
}

TEST(NumericValue, NumberTextIsOneWholeNumber) {
    struct Case {
        std::string text;
        bool number;
    };
    const std::vector<Case> cases{
        {"42", true},     {" 42 ", true},   {"-0.0004", true}, {"+.5", true},  {"5.", true},
        {"1e3", true},    {"1E-3", true},   {"", false},       {"  ", false},  {"*", false},
        {"1,234", false}, {"85abc", false}, {"1 2", false},    {"1e", false},  {"1e+", false},
        {".", false},     {"-", false},     {"1.2.3", false},  {"- 5", false}, {"5-12", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_number_text(c.text), c.number) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace pelko
