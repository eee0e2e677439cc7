/*
 * Checks that bootstrap_intervals resamples the races of a TallyTable into one hit-rate and one
 * return-rate interval per column. A column that never bets, or a table with no races, gets NaN
 * bounds. Results depend on the seed but not on the thread count. The last test checks that
 * sorted_quantile interpolates linearly between sorted neighbours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backtest/bootstrap.h"

namespace pelko {
namespace {

// Builds one race's two columns: the first has `bets` stakes of 100 each, `hits` of them winning,
// and `returned` paid back; the second stays default.
std::vector<BetTally> race(int bets, int hits, long long returned) {
    std::vector<BetTally> columns(2);
    columns[0] = {bets, hits, 100LL * bets, returned};  // column 1 never bets
    return columns;
}

TEST(Bootstrap, EqualRacesGiveTheRateItself) {
    TallyTable table(2);
    // Every race is identical, so every resample has the same totals: 1 hit in 2 bets is 50 %, and
    // 300 back on 200 staked is 150 %.
    for (int i = 0; i < 40; ++i) table.add_race(race(2, 1, 300));
    const auto intervals = bootstrap_intervals(table, 200, 7, 1);
    EXPECT_DOUBLE_EQ(intervals[0].hit_rate.low, 50.0);
    EXPECT_DOUBLE_EQ(intervals[0].hit_rate.high, 50.0);
    EXPECT_DOUBLE_EQ(intervals[0].return_rate.low, 150.0);
    EXPECT_DOUBLE_EQ(intervals[0].return_rate.high, 150.0);
    EXPECT_TRUE(std::isnan(intervals[1].hit_rate.low));
    EXPECT_TRUE(std::isnan(intervals[1].return_rate.high));
}

TEST(Bootstrap, IntervalHoldsTheRateAndDependsOnlyOnTheSeed) {
    TallyTable table(2);
    // Every fourth race hits and pays 420 on a stake of 100, giving a 25 % hit rate and a 105 %
    // return.
    for (int i = 0; i < 300; ++i) table.add_race(race(1, i % 4 == 0, i % 4 == 0 ? 420 : 0));
    const auto one = bootstrap_intervals(table, 500, 42, 1);
    const auto three = bootstrap_intervals(table, 500, 42, 3);
    const auto other_seed = bootstrap_intervals(table, 500, 43, 1);
    // 25 % hits: the interval of 300 races is about ±5 points wide.
    EXPECT_LT(one[0].hit_rate.low, 25.0);
    EXPECT_GT(one[0].hit_rate.high, 25.0);
    EXPECT_GT(one[0].hit_rate.low, 17.0);
    EXPECT_LT(one[0].hit_rate.high, 33.0);
    EXPECT_EQ(one[0].hit_rate.low, three[0].hit_rate.low);
    EXPECT_EQ(one[0].return_rate.high, three[0].return_rate.high);
    EXPECT_NE(one[0].hit_rate.low + one[0].hit_rate.high,
              other_seed[0].hit_rate.low + other_seed[0].hit_rate.high);
}

TEST(Bootstrap, NoRacesNoIntervals) {
    const auto intervals = bootstrap_intervals(TallyTable(2), 100, 1, 2);
    ASSERT_EQ(intervals.size(), 2u);
    EXPECT_TRUE(std::isnan(intervals[0].hit_rate.low));
}

TEST(Bootstrap, QuantileInterpolatesBetweenNeighbours) {
    const std::vector<double> sorted{10, 20, 30, 40, 50};
    EXPECT_DOUBLE_EQ(sorted_quantile(sorted, 0.0), 10);
    EXPECT_DOUBLE_EQ(sorted_quantile(sorted, 0.5), 30);
    // The position is q·(n−1): 0.025·4 = 0.1 of the way from 10 to 20 gives 11, and 0.975·4 = 3.9
    // gives 49.
    EXPECT_DOUBLE_EQ(sorted_quantile(sorted, 0.025), 11);
    EXPECT_DOUBLE_EQ(sorted_quantile(sorted, 0.975), 49);
    EXPECT_DOUBLE_EQ(sorted_quantile({7}, 0.975), 7);
}

}  // namespace
}  // namespace pelko
