/*
 * Checks rank_among: a value's rank is one more than the number of listed values above it, so 5.0
 * ranks 1, the next value 3.0 ranks 3, and an empty list gives 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/rank.h"

namespace pelko {
namespace {

TEST(Rank, EqualValuesShareARankAndTheNextIsSkipped) {
    std::vector<double> values{3.0, 5.0, 5.0, 1.0};
    EXPECT_EQ(rank_among(5.0, values), 1);
    EXPECT_EQ(rank_among(3.0, values), 3);
    EXPECT_EQ(rank_among(1.0, values), 4);
    EXPECT_EQ(rank_among(9.0, values), 1);
    EXPECT_EQ(rank_among(0.0, std::vector<double>{}), 1);
}

}  // namespace
}  // namespace pelko
