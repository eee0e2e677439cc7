/*
 * Checks that parse_race_date accepts only eight digits naming a real calendar day. It also checks
 * that race_file_date reads the date from twelve-digit names ending in .dat in either case, and
 * that payout_yen reads payout texts.
 */
#include <gtest/gtest.h>

#include "backtest/race_date.h"
#include "backtest/race_scoring.h"
#include "backtest/race_selection.h"

namespace pelko {
namespace {

TEST(RaceDate, EightDigitsOfARealDay) {
    // 19000229 fails because 1900 is no leap year, 20000431 because April has 30 days, and seven
    // or nine digits or a letter fail on form.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"20000105", 20000105},      {"20000229", 20000229},     {"19000229", std::nullopt},
        {"20001301", std::nullopt},  {"20000431", std::nullopt}, {"2000010", std::nullopt},
        {"200001055", std::nullopt}, {"2000o105", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, date] : cases) EXPECT_EQ(parse_race_date(text), date) << text;
}

TEST(RaceFileDate, OnlyRaceFileNames) {
    EXPECT_EQ(race_file_date("200001050511.dat"), 20000105);
    EXPECT_EQ(race_file_date("200001050511.DAT"), 20000105);
    // Eleven digits, a letter among them, or another extension each give no date.
    EXPECT_EQ(race_file_date("20000105051.dat"), std::nullopt);
    EXPECT_EQ(race_file_date("2000010505x1.dat"), std::nullopt);
    EXPECT_EQ(race_file_date("200001050511.txt"), std::nullopt);
}

TEST(PayoutYen, ReadsThePayoutTexts) {
    EXPECT_EQ(payout_yen("1,230円"), 1230);
    EXPECT_EQ(payout_yen("1,234,560円"), 1234560);
    EXPECT_EQ(payout_yen("150円"), 150);
    EXPECT_EQ(payout_yen(""), 0);
}

}  // namespace
}  // namespace pelko
