/*
 * Checks race_features, which turns a RaceInputs (its starters and the indexes of its winners)
 * into a ModelRace with one row of model_features(kind) per starter, laid out starter by starter
 * in x. starter builds a starter with every input present, and at finds a feature by its name, so
 * the tests do not depend on column order. The expected numbers fix how deviations, missing
 * groups, odds and jockey rates become features.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/race_features.h"

namespace pelko {
namespace {

// A starter with every input present, its deviations all `d`.
StarterInputs starter(double d) {
    // Every group is present, the odds are 5.0 and the jockey rate is 30, so no indicator is set
    // unless a test changes a field.
    StarterInputs s;
    s.deviations.fill(d);
    s.index_history = s.horse_record = s.training = true;
    s.total_deviation = d;
    s.odds = 5.0;
    s.jockey_rate_before = 30;
    return s;
}

// x is starter-major: starter i's feature f sits at i * feature count + f. With 4 features,
// starter 1 begins at 4. A name missing from the list gives f equal to the count, which EXPECT_LT
// reports.
double at(const ModelRace& race, ModelKind kind, int starter, const std::string& name) {
    const auto& names = model_features(kind);
    const int f = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    EXPECT_LT(f, static_cast<int>(names.size())) << name;
    return race.x[starter * names.size() + f];
}

TEST(RaceFeatures, EveryModelGivesOneRowOfItsFeaturesPerStarter) {
    // Three starters at 60, 40 and 50, with the starter at index 1 as the only winner.
    RaceInputs race{{starter(60), starter(40), starter(50)}, {1}};
    for (ModelKind kind : kModelKinds) {
        const ModelRace rows = race_features(kind, race);
        EXPECT_EQ(rows.starters, 3);
        EXPECT_EQ(rows.winners, std::vector<int>{1});
        EXPECT_EQ(rows.x.size(), 3 * model_features(kind).size()) << model_name(kind);
    }
    const ModelRace fundamental = race_features(ModelKind::fundamental, race);
    // In this field of 60, 40 and 50, a deviation of 60 becomes 1.0 and one of 40 becomes -1.0.
    // The total deviation of 60 in the analysis model gives 1.0 as well.
    EXPECT_DOUBLE_EQ(at(fundamental, ModelKind::fundamental, 0, "avg5_deviation"), 1.0);
    EXPECT_DOUBLE_EQ(at(fundamental, ModelKind::fundamental, 1, "training_deviation"), -1.0);
    EXPECT_DOUBLE_EQ(
        at(race_features(ModelKind::analysis, race), ModelKind::analysis, 0, "total_deviation"),
        1.0);
}

// Missing inputs take 0 and set their group's indicator; a present input whose deviation is
// empty (no spread in the field) takes 0 and sets nothing.
TEST(RaceFeatures, MissingValuesAndTheirIndicators) {
    // All three groups are missing, and so is the total, even though the starter's own deviations
    // hold 65.
    StarterInputs no_history = starter(65);
    no_history.index_history = false;
    no_history.horse_record = false;
    no_history.training = false;
    no_history.total_deviation.reset();
    // The groups are present but two deviations are empty, which is the no-spread case.
    StarterInputs no_spread = starter(50);
    no_spread.deviations[dev_avg5].reset();
    no_spread.deviations[dev_training].reset();
    const RaceInputs race{{no_history, no_spread}, {0}};
    const ModelRace rows = race_features(ModelKind::fundamental, race);
    const auto f = ModelKind::fundamental;
    // The missing groups give 0 in place of the 65 the starter holds.
    for (const char* name :
         {"avg5_deviation", "max3_deviation", "horse_top2_deviation", "training_deviation"})
        EXPECT_EQ(at(rows, f, 0, name), 0.0) << name;
    EXPECT_EQ(at(rows, f, 0, "no_index_history"), 1.0);
    EXPECT_EQ(at(rows, f, 0, "no_horse_record"), 1.0);
    EXPECT_EQ(at(rows, f, 0, "no_training"), 1.0);
    // The empty deviations give 0 as well, but their group indicators stay 0 because the groups
    // are present.
    EXPECT_EQ(at(rows, f, 1, "avg5_deviation"), 0.0);
    EXPECT_EQ(at(rows, f, 1, "training_deviation"), 0.0);
    EXPECT_EQ(at(rows, f, 1, "no_index_history"), 0.0);
    EXPECT_EQ(at(rows, f, 1, "no_training"), 0.0);
    const ModelRace analysis = race_features(ModelKind::analysis, race);
    EXPECT_EQ(at(analysis, ModelKind::analysis, 0, "total_deviation"), 0.0);
    EXPECT_EQ(at(analysis, ModelKind::analysis, 0, "no_total"), 1.0);
    EXPECT_EQ(at(analysis, ModelKind::analysis, 1, "no_total"), 0.0);
}

TEST(RaceFeatures, MarketIsTheCentredLogOfTheOddsImpliedChance) {
    RaceInputs race{{starter(50), starter(50), starter(50), starter(50)}, {0}};
    race.starters[0].odds = 2.0;
    race.starters[1].odds = 4.0;
    race.starters[2].odds = 4.0;
    race.starters[3].odds.reset();
    const ModelRace rows = race_features(ModelKind::combined, race);
    const auto c = ModelKind::combined;
    // p = 1/2, 1/4, 1/4: log p centred over the three with odds.
    const double mean = (std::log(0.5) + 2 * std::log(0.25)) / 3;
    // log 0.5 ≈ -0.693 and log 0.25 ≈ -1.386 average to about -1.155. So the favourite gets about
    // 0.462 and each 4.0 shot about -0.231. The starter without odds is left out of the mean.
    EXPECT_NEAR(at(rows, c, 0, "log_p"), std::log(0.5) - mean, 1e-15);
    EXPECT_NEAR(at(rows, c, 1, "log_p"), std::log(0.25) - mean, 1e-15);
    EXPECT_EQ(at(rows, c, 3, "log_p"), 0.0);
    EXPECT_EQ(at(rows, c, 3, "no_odds"), 1.0);
    EXPECT_EQ(at(rows, c, 0, "no_odds"), 0.0);
    // The market model has one feature per starter, so four starters give four values.
    EXPECT_EQ(race_features(ModelKind::market, race).x.size(), 4u);
}

// The jockey's earlier rate as the analysis standardises its column: a rate of 0 is not
// included, nor is a jockey without runs before the day.
TEST(RaceFeatures, JockeyRateBeforeTheDayStandardisedWithinTheRace) {
    RaceInputs race{{starter(50), starter(50), starter(50), starter(50)}, {0}};
    race.starters[0].jockey_rate_before = 20;
    race.starters[1].jockey_rate_before = 40;
    race.starters[2].jockey_rate_before = 0;
    race.starters[3].jockey_rate_before.reset();
    const ModelRace rows = race_features(ModelKind::fundamental, race);
    const auto f = ModelKind::fundamental;
    // Rates 20 and 40 are the only two counted, and they map to -1 and 1.
    EXPECT_DOUBLE_EQ(at(rows, f, 0, "jockey_top2_before"), -1.0);
    EXPECT_DOUBLE_EQ(at(rows, f, 1, "jockey_top2_before"), 1.0);
    for (int i : {2, 3}) {
        EXPECT_EQ(at(rows, f, i, "jockey_top2_before"), 0.0);
        EXPECT_EQ(at(rows, f, i, "no_jockey_history"), 1.0);
    }
    EXPECT_EQ(at(rows, f, 0, "no_jockey_history"), 0.0);
    // One jockey with a rate: no spread, so 0 without an indicator.
    race.starters[1].jockey_rate_before = 0;
    EXPECT_EQ(standardised_jockey_rate(race)[0], 0.0);
}

}  // namespace
}  // namespace pelko
