/*
 * Checks that payout_yen reads comma-grouped amounts ending in 円, and empty text as zero.
 */
#include <gtest/gtest.h>

#include "backtest/race_scoring.h"

namespace pelko {
namespace {

TEST(PayoutYen, ReadsThePayoutTexts) {
    EXPECT_EQ(payout_yen("1,230円"), 1230);
    EXPECT_EQ(payout_yen("1,234,560円"), 1234560);
    EXPECT_EQ(payout_yen("150円"), 150);
    EXPECT_EQ(payout_yen(""), 0);
}

}  // namespace
}  // namespace pelko
