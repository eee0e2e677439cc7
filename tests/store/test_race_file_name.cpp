/*
 * Tests the two date rules the store's race files rest on. parse_race_date accepts exactly eight
 * digits that name a real calendar day. RaceFileName::parse accepts twelve digits plus a
 * lower-case .dat, whose first eight digits pass the same day check. The parsed name gives back
 * its date, its text, and its year, venue and race number parts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "store/race_date.h"
#include "store/race_file_name.h"

namespace pelko {
namespace {

TEST(RaceDate, EightDigitsOfARealDay) {
    // 19000229 is refused because 1900 is not a leap year while 2000 is; 20000431 is refused
    // because April has 30 days. One digit too few or too many, a letter, or an empty string give
    // no date.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"20000105", 20000105},      {"20000229", 20000229},     {"19000229", std::nullopt},
        {"20001301", std::nullopt},  {"20000431", std::nullopt}, {"2000010", std::nullopt},
        {"200001055", std::nullopt}, {"2000o105", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, date] : cases) EXPECT_EQ(parse_race_date(text), date) << text;
}

// Twelve digits whose first eight name a real day, then ".dat" in lower case; the CLI, the
// backtest's selection and the stored dates all take a name or leave it by this one rule.
TEST(RaceFileName, TwelveDigitsOfARealDayAndALowerCaseExtension) {
    // The extension must be exactly .dat in lower case with nothing after it. A letter O in place
    // of a zero, eleven or thirteen digits, or a date that is not a real day are each refused.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"200001290511.dat", 20000129},     {"199912310112.dat", 19991231},
        {"200002290101.dat", 20000229},     {"200001050511.DAT", std::nullopt},
        {"200001050511.Dat", std::nullopt}, {"200013290511.dat", std::nullopt},
        {"199902290511.dat", std::nullopt}, {"200001000511.dat", std::nullopt},
        {"20000129051.dat", std::nullopt},  {"2000012905111.dat", std::nullopt},
        {"2000010505x1.dat", std::nullopt}, {"2000O1290511.dat", std::nullopt},
        {"200001290511.txt", std::nullopt}, {"200001290511.dat.bak", std::nullopt},
        {"nosuch.dat", std::nullopt},       {"", std::nullopt},
    };
    for (const auto& [text, date] : cases) {
        const std::optional<RaceFileName> name = RaceFileName::parse(text);
        EXPECT_EQ(name ? std::optional(name->date()) : std::nullopt, date) << text;
    }
}

// After the eight-digit date come two digits of venue and two of race number, so 200001290511
// gives venue 05 and race 11.
TEST(RaceFileName, ItsParts) {
    const std::optional<RaceFileName> name = RaceFileName::parse("200001290511.dat");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "200001290511.dat");
    EXPECT_EQ(name->year(), "2000");
    EXPECT_EQ(name->venue_code(), "05");
    EXPECT_EQ(name->race_no(), "11");
}

}  // namespace
}  // namespace pelko
