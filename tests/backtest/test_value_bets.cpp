#include <gtest/gtest.h>

#include <cmath>

#include "backtest/value_bets.h"

namespace pelko {
namespace {

void expect_pair(const ModelPair& pair, int a, int b, double p) {
    EXPECT_EQ(pair.a, a);
    EXPECT_EQ(pair.b, b);
    EXPECT_NEAR(pair.p, p, 1e-12) << a << "-" << b;
}

// Four starters, numbers 2, 5, 7 and 9, with p = 0.4, 0.3, 0.2, 0.1.
TEST(Harville, PairProbabilitiesOfAFourHorseRace) {
    const std::vector<double> p = {0.4, 0.3, 0.2, 0.1};
    const std::vector<int> horses = {2, 5, 7, 9};

    // Quinella 2-5: 2 then 5 is .4 × .3/.6 = .2, 5 then 2 is .3 × .4/.7 = 12/70: 13/35.
    // 2-7: .4 × .2/.6 + .2 × .4/.8 = 2/15 + 1/10 = 7/30. 5-7: .3 × .2/.7 + .2 × .3/.8 =
    // 6/70 + 3/40 = 9/56. 2-9: .4 × .1/.6 + .1 × .4/.9 = 1/15 + 2/45 = 1/9. 5-9: .3 × .1/.7 +
    // .1 × .3/.9 = 3/70 + 1/30 = 8/105. 7-9: .2 × .1/.8 + .1 × .2/.9 = 1/40 + 1/45 = 17/360.
    const auto quinella = harville_quinella(p, horses);
    ASSERT_EQ(quinella.size(), 6u);
    expect_pair(quinella[0], 2, 5, 13.0 / 35);
    expect_pair(quinella[1], 2, 7, 7.0 / 30);
    expect_pair(quinella[2], 5, 7, 9.0 / 56);
    expect_pair(quinella[3], 2, 9, 1.0 / 9);
    expect_pair(quinella[4], 5, 9, 8.0 / 105);
    expect_pair(quinella[5], 7, 9, 17.0 / 360);

    // In a field of four, a pair is in the first three unless one of them is last:
    // wide(i, j) = 1 − P(i last) − P(j last). P(2 last) sums the six orders of 5, 7, 9:
    // .3·.2/.7·.1/.5 + .3·.1/.7·.2/.6 + .2·.3/.8·.1/.5 + .2·.1/.8·.3/.7 + .1·.3/.9·.2/.6 +
    // .1·.2/.9·.3/.7 = 7/90. P(5 last), from the orders of 2, 7, 9: .4·.2/.6·.1/.4 +
    // .4·.1/.6·.2/.5 + .2·.4/.8·.1/.4 + .2·.1/.8·.4/.7 + .1·.4/.9·.2/.5 + .1·.2/.9·.4/.7 =
    // 109/840; likewise P(7 last) = 76/315 and P(9 last) = 463/840 (they sum to 1).
    const double last[] = {7.0 / 90, 109.0 / 840, 76.0 / 315, 463.0 / 840};
    EXPECT_NEAR(last[0] + last[1] + last[2] + last[3], 1.0, 1e-15);
    const auto wide = harville_wide(p, horses);
    ASSERT_EQ(wide.size(), 6u);
    expect_pair(wide[0], 2, 5, 1 - last[0] - last[1]);  // 1997/2520
    expect_pair(wide[1], 2, 7, 1 - last[0] - last[2]);
    expect_pair(wide[2], 5, 7, 1 - last[1] - last[2]);
    expect_pair(wide[3], 2, 9, 1 - last[0] - last[3]);
    expect_pair(wide[4], 5, 9, 1 - last[1] - last[3]);
    expect_pair(wide[5], 7, 9, 1 - last[2] - last[3]);
}

// Two starters are always first and second; a starter sure to win leaves no share behind.
TEST(Harville, SmallAndCertainFields) {
    expect_pair(harville_quinella({0.7, 0.3}, {1, 2})[0], 1, 2, 1.0);
    expect_pair(harville_wide({0.7, 0.3}, {1, 2})[0], 1, 2, 1.0);
    const auto sure = harville_quinella({1.0, 0.0, 0.0}, {1, 2, 3});
    for (const ModelPair& pair : sure) EXPECT_TRUE(std::isfinite(pair.p));
}

// Five starters 1–5: p = 1/2, 1/4, 1/8, 1/16, 1/16 and odds 2.0, 4.4, 8.7, 17.6 and none,
// so p × odds = 1.0, 1.1 (exactly the double 1.1: 4.4 / 4), 1.0875, 1.1 (17.6 / 16) and
// none. Horse 4 won, horse 1 second and horse 2 third.
ValueRaceFacts five_starters() {
    ValueRaceFacts race;
    const double odds[] = {2.0, 4.4, 8.7, 17.6, 0};
    for (int h = 1; h <= 5; ++h) {
        StarterInputs s;
        s.horse_no = h;
        if (odds[h - 1] > 0) s.odds = odds[h - 1];
        race.inputs.starters.push_back(s);
    }
    race.inputs.winners = {3};
    race.popularity = {1, 2, 3, 7, 0};
    // The payouts differ from odds × 100 (horse 4 at 17.6 would give 1,760).
    race.payouts.win = {{"4", "2,340円", ""}};
    race.payouts.quinella = {{"1-4", "4,560円", "9"}};
    race.payouts.wide = {{"1-4", "1,110円", "8"}, {"2-4", "1,870円", "12"}, {"1-2", "380円", "1"}};
    return race;
}
const std::vector<double> kFive = {0.5, 0.25, 0.125, 0.0625, 0.0625};

void expect_tally(const BetTally& t, int bets, int hits, long long returned, const char* what) {
    EXPECT_EQ(t.bets, bets) << what;
    EXPECT_EQ(t.hits, hits) << what;
    EXPECT_EQ(t.staked, 100LL * bets) << what;
    EXPECT_EQ(t.returned, returned) << what;
}

TEST(ValueBets, ValueRuleModelPicksAndPayouts) {
    RaceOutcome outcome;
    score_value_bets(five_starters(), kFive, 1.1, 3, outcome);
    ASSERT_EQ(outcome.value.size(), std::size_t(kValueColumnCount));
    const auto column = [&](ValueKind kind) { return outcome.value[std::size_t(kind)]; };
    // Horses 2 and 4 reach 1.1 exactly; 3 (1.0875) and 1 (1.0) do not, 5 has no odds. Horse
    // 4's win returns the payout, not its odds × 100.
    expect_tally(column(ValueKind::win_value), 2, 1, 2340, "win_value");
    expect_tally(column(ValueKind::win_model), 1, 0, 0, "win_model");  // horse 1
    // Quinella: 1-2 (5/12), 1-3 (11/56), then 1-4 and 1-5 tie at 23/240 and the lower
    // numbers go first: 1-4 is bought, 1-5 is not.
    expect_tally(column(ValueKind::quinella_model), 3, 1, 4560, "quinella_model");
    // Wide: 1-2, 1-3, 2-3 are the three most likely; 1-2 pays.
    expect_tally(column(ValueKind::wide_model), 3, 1, 380, "wide_model");
    const auto quinella = harville_quinella(kFive, {1, 2, 3, 4, 5});
    expect_pair(quinella[2], 1, 4, 23.0 / 240);
    expect_pair(quinella[3], 1, 5, 23.0 / 240);

    // Each bet with its horse's popularity; a pair by the horse the model rates more likely.
    std::vector<std::pair<ValueKind, int>> bets;
    for (const ValueBet& bet : outcome.value_bets) bets.emplace_back(bet.kind, bet.popularity);
    const std::vector<std::pair<ValueKind, int>> expected = {
        {ValueKind::win_value, 2},      {ValueKind::win_value, 7},
        {ValueKind::win_model, 1},      {ValueKind::quinella_model, 1},
        {ValueKind::quinella_model, 1}, {ValueKind::quinella_model, 1},
        {ValueKind::wide_model, 1},     {ValueKind::wide_model, 1},
        {ValueKind::wide_model, 2}};
    EXPECT_EQ(bets, expected);
    EXPECT_EQ(outcome.value_bets[1].returned, 2340);
    EXPECT_TRUE(outcome.value_bets[1].hit);
    EXPECT_FALSE(outcome.value_bets[0].hit);

    // The sweep: 0.8 to 1.0 take horses 1–4, 1.1 takes 2 and 4, above it none reach.
    const auto sweep = [&](int step) { return outcome.value[std::size_t(kValueKindCount + step)]; };
    for (int step : {0, 1, 2}) expect_tally(sweep(step), 4, 1, 2340, "sweep to 1.0");
    expect_tally(sweep(3), 2, 1, 2340, "sweep 1.1");
    for (int step = 4; step < kValueSweepCount; ++step) expect_tally(sweep(step), 0, 0, 0, "sweep");
}

TEST(ValueBets, WithoutAThresholdOnlyTheSweepBetsOnValue) {
    RaceOutcome outcome;
    score_value_bets(five_starters(), kFive, std::nullopt, 3, outcome);
    expect_tally(outcome.value[std::size_t(ValueKind::win_value)], 0, 0, 0, "win_value");
    expect_tally(outcome.value[std::size_t(kValueKindCount + 3)], 2, 1, 2340, "sweep 1.1");
}

// Equal probabilities: the most likely starter is the lowest number.
TEST(ValueBets, TiesGoToTheLowerHorseNumber) {
    ValueRaceFacts race = five_starters();
    RaceOutcome outcome;
    score_value_bets(race, {0.2, 0.2, 0.2, 0.2, 0.2}, 1.1, 1, outcome);
    // p × odds: 0.4, 0.88, 1.74, 3.52 and none; then the model's win and one pair of each.
    ASSERT_EQ(outcome.value_bets.size(), 5u);
    EXPECT_EQ(outcome.value_bets[2].kind, ValueKind::win_model);
    EXPECT_EQ(outcome.value_bets[2].popularity, 1);  // horse 1
    expect_pair(harville_quinella({0.2, 0.2, 0.2, 0.2, 0.2}, {1, 2, 3, 4, 5})[0], 1, 2, 0.1);
}

TEST(ValueBets, SweepThresholdsAreWholeTenths) {
    ASSERT_EQ(kValueSweepCount, 13);
    const double expected[] = {0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0};
    for (int step = 0; step < kValueSweepCount; ++step)
        EXPECT_EQ(value_sweep_threshold(step), expected[step]) << step;
}

}  // namespace
}  // namespace pelko
