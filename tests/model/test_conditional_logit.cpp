#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "model/conditional_logit.h"
#include "model/drawn_races.h"
#include "model/race_probabilities.h"

namespace pelko {
namespace {

using test::draw_races;
using test::kDrawnFeatures;

const std::vector<double> kTrue = {0.8, -0.6, 0.5, 0.0};

std::vector<int> all_columns(int features) {
    std::vector<int> columns(features);
    for (int f = 0; f < features; ++f) columns[f] = f;
    return columns;
}

TEST(ConditionalLogit, FindsTheCoefficientsItsDataWereDrawnFrom) {
    const auto races = draw_races(3000, kTrue, 7);
    const LogitFit fit = fit_conditional_logit(races, kDrawnFeatures);
    ASSERT_TRUE(fit.converged);
    EXPECT_EQ(fit.races, 3000);
    for (int f = 0; f < 3; ++f) {
        ASSERT_TRUE(fit.estimable[f]);
        EXPECT_GT(fit.standard_errors[f], 0.01) << f;
        EXPECT_LT(std::abs(fit.coefficients[f] - kTrue[f]), 3 * fit.standard_errors[f])
            << "feature " << f << ": " << fit.coefficients[f] << " ± " << fit.standard_errors[f];
    }
    // The race-level feature varies within no race: dropped and said so.
    EXPECT_FALSE(fit.estimable[3]);
    EXPECT_EQ(fit.coefficients[3], 0.0);
    EXPECT_TRUE(std::isnan(fit.standard_errors[3]));
}

TEST(ConditionalLogit, GradientAndHessianMatchFiniteDifferences) {
    auto races = draw_races(200, kTrue, 11);
    races[3].winners = {0, 2};  // a dead heat weighs in too
    // The race-level column varies within no race: packed without it.
    const LogitRaces packed(races, kDrawnFeatures, 1);
    ASSERT_EQ(packed.columns(), all_columns(3));
    const auto sums_at = [&](const Eigen::VectorXd& b) {
        return logit_sums(packed, 0, races.size(), b, 1);
    };
    const Eigen::Vector3d b(0.3, -0.2, 0.9);
    const LogitSums at = sums_at(b);
    const double h = 1e-5;
    for (int c = 0; c < 3; ++c) {
        Eigen::VectorXd up = b, down = b;
        up[c] += h;
        down[c] -= h;
        const LogitSums above = sums_at(up);
        const LogitSums below = sums_at(down);
        const double slope = (above.log_likelihood - below.log_likelihood) / (2 * h);
        EXPECT_NEAR(at.gradient[c], slope, 1e-5 * std::max(1.0, std::abs(slope))) << c;
        for (int d = 0; d < 3; ++d) {
            const double curve = (above.gradient[d] - below.gradient[d]) / (2 * h);
            EXPECT_NEAR(at.hessian(d, c), curve, 1e-5 * std::max(1.0, std::abs(curve)))
                << d << "," << c;
        }
    }
}

TEST(ConditionalLogit, SameFitToTheLastBitOnOneTwoAndFiveThreads) {
    const auto races = draw_races(1100, kTrue, 3);  // nine chunks
    const LogitFit one = fit_conditional_logit(races, kDrawnFeatures, {.threads = 1});
    for (unsigned threads : {2u, 5u}) {
        const LogitFit many = fit_conditional_logit(races, kDrawnFeatures, {.threads = threads});
        EXPECT_EQ(many.iterations, one.iterations);
        EXPECT_EQ(std::memcmp(&many.log_likelihood, &one.log_likelihood, sizeof(double)), 0);
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(std::memcmp(&many.coefficients[f], &one.coefficients[f], sizeof(double)), 0)
                << threads << " threads, feature " << f;
            EXPECT_EQ(
                std::memcmp(&many.standard_errors[f], &one.standard_errors[f], sizeof(double)), 0)
                << threads << " threads, feature " << f;
        }
    }
}

TEST(ConditionalLogit, AConstantAddedWithinARaceChangesNoProbabilityNorTheFit) {
    auto races = draw_races(600, kTrue, 5);
    const LogitFit fit = fit_conditional_logit(races, kDrawnFeatures);
    const auto before = race_probabilities(races[10], fit.coefficients);
    for (auto& race : races)
        for (int i = 0; i < race.starters; ++i) race.x[i * kDrawnFeatures + 1] += 3.25;
    const auto after = race_probabilities(races[10], fit.coefficients);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(before[i], after[i], 1e-12);
    const LogitFit shifted = fit_conditional_logit(races, kDrawnFeatures);
    for (int f = 0; f < 3; ++f) EXPECT_NEAR(shifted.coefficients[f], fit.coefficients[f], 1e-9);
    EXPECT_NEAR(shifted.log_likelihood, fit.log_likelihood, 1e-8);
}

// The decrement weighs a coefficient's error by its curvature: one the data hardly determine
// (set for one starter of five races) can be far off while the decrement says done. A start
// off by 2e-9 there, as a fit of earlier races may leave it, still ends on the fit from 0.
TEST(ConditionalLogit, AStartNearTheEstimateEndsOnItAlsoWhereTheDataSayLittle) {
    auto races = draw_races(1000, kTrue, 9);
    for (auto& race : races)
        for (int i = 0; i < race.starters; ++i) race.x[i * kDrawnFeatures + 3] = 0;
    for (int r = 0; r < 5; ++r) races[r].x[3] = 1;
    const LogitFit cold = fit_conditional_logit(races, kDrawnFeatures);
    ASSERT_TRUE(cold.converged);
    ASSERT_TRUE(cold.estimable[3]);
    std::vector<double> start = cold.coefficients;
    start[3] += 2e-9;
    const LogitFit warm = fit_conditional_logit(races, kDrawnFeatures, {.start = start});
    ASSERT_TRUE(warm.converged);
    for (int f = 0; f < kDrawnFeatures; ++f)
        EXPECT_NEAR(warm.coefficients[f], cold.coefficients[f], 1e-10) << f;
}

// Races built by hand: one starter, a dead heat, every feature missing.
TEST(ConditionalLogit, HandMadeRaces) {
    // Three starters on one feature x = 1, 0, -1; the first two dead-heat, each counting 1/2.
    const ModelRace dead_heat{3, {1, 0, -1}, {0, 1}};
    const double b = 0.4;
    const std::vector<ModelRace> alone_in_set{dead_heat};
    const LogitSums sums =
        logit_sums(LogitRaces(alone_in_set, 1, 1), 0, 1, Eigen::VectorXd::Constant(1, b), 1);
    const double total = std::exp(b) + 1 + std::exp(-b);
    EXPECT_NEAR(sums.log_likelihood, 0.5 * (b + 0) - std::log(total), 1e-14);
    EXPECT_NEAR(sums.gradient[0], 0.5 - (std::exp(b) - std::exp(-b)) / total, 1e-14);

    // A field of one starter is certain to win and tells the fit nothing.
    const ModelRace alone{1, {2.5}, {0}};
    EXPECT_EQ(race_probabilities(alone, {0.7}), std::vector<double>{1.0});
    const LogitFit with_alone = fit_conditional_logit(std::vector<ModelRace>{dead_heat, alone}, 1);
    const LogitFit without = fit_conditional_logit(std::vector<ModelRace>{dead_heat}, 1);
    EXPECT_EQ(with_alone.races, 1);
    EXPECT_EQ(with_alone.coefficients, without.coefficients);
    EXPECT_EQ(with_alone.log_likelihood, without.log_likelihood);
    // The dead heat's maximum, by hand: 1/2 = (e^b - e^-b)/(e^b + 1 + e^-b), so
    // e^b = (1 + √13)/2 without the ridge; with it, the score there equals λb.
    const LogitFit plain =
        fit_conditional_logit(std::vector<ModelRace>{dead_heat}, 1, {.ridge = 0});
    EXPECT_NEAR(plain.coefficients[0], std::log((1 + std::sqrt(13.0)) / 2), 1e-9);
    const double u = std::exp(without.coefficients[0]);
    EXPECT_NEAR(0.5 - (u - 1 / u) / (u + 1 + 1 / u), kRidgeLambda * without.coefficients[0], 1e-12);

    // Every feature missing: each starter holds 0 and its indicators set, as all others do.
    const ModelRace blank{4, {0, 1, 0, 1, 0, 1, 0, 1}, {2}};
    const auto p = race_probabilities(blank, {1.3, -0.4});
    for (double value : p) EXPECT_DOUBLE_EQ(value, 0.25);
    const LogitFit none = fit_conditional_logit(std::vector<ModelRace>{blank, blank}, 2);
    EXPECT_TRUE(none.converged);
    EXPECT_EQ(none.estimable, (std::vector<bool>{false, false}));
    EXPECT_NEAR(none.log_likelihood, 2 * std::log(0.25), 1e-14);
}

}  // namespace
}  // namespace pelko
