/*
 * Draws synthetic seasons whose odds come from a hidden strength and whose winners come from that
 * strength plus, scaled by an edge, a training deviation that the odds do not reflect. The seasons
 * go through walk_forward refits and score_models. The tests check that the combined model beats
 * the market out of sample and that reports do not depend on the thread count. They also check
 * that later results leave earlier probabilities alone and that warm-started fits end where cold
 * ones do. Wilson intervals and calibration bins get their own checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "backtest/model_scores.h"
#include "backtest/walk_forward.h"

namespace pelko {
namespace {

// Two years of races, `per_day` a day on two days a week, whose winners follow the public's
// odds and, with `edge`, the training deviation the public does not see.
std::vector<DatedRace> drawn_races(double edge, int per_day, unsigned seed) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> unit;
    std::vector<DatedRace> races;
    for (int year : {2000, 2001})
        for (int month = 1; month <= 12; ++month)
            for (int day : {6, 7, 13, 14, 20, 21, 27, 28})
                for (int r = 0; r < per_day; ++r) {
                    // Dates are yyyymmdd integers, e.g. 2000·10000 + 1·100 + 6 = 20000106.
                    DatedRace race{year * 10000 + month * 100 + day, {}};
                    std::vector<double> weight;
                    double total = 0;
                    for (int i = 0; i < 10; ++i) {
                        StarterInputs s;
                        s.horse_no = i + 1;
                        const double strength = normal(random), training = normal(random);
                        // Odds are 8·e^(−strength) rounded to a tenth and floored at 1.1, so
                        // strength 0 gives 8.0; the training draw never reaches them.
                        s.odds = std::max(1.1, std::round(10 * std::exp(-strength) * 8) / 10);
                        s.training = s.index_history = s.horse_record = true;
                        for (auto& d : s.deviations) d = 50 + 10 * normal(random);
                        // The training column is overwritten with the training draw so that it,
                        // and only it, carries the edge.
                        s.deviations[dev_training] = 50 + 10 * training;
                        // The total deviation is tied to strength by half, plus noise, so it
                        // partly duplicates the odds.
                        s.total_deviation = 50 + 10 * (0.5 * strength + normal(random));
                        // The win weight is exp(strength + edge·training), so the winner follows a
                        // softmax over the ten starters.
                        weight.push_back(std::exp(strength + edge * training));
                        total += weight.back();
                        race.inputs.starters.push_back(s);
                    }
                    // Subtracts weights from a uniform draw on [0, total) until it is no longer
                    // positive; the bound of 9 keeps a rounding leftover on the last starter.
                    double draw = unit(random) * total;
                    int winner = 0;
                    while (winner < 9 && (draw -= weight[winner]) > 0) ++winner;
                    race.inputs.winners = {winner};
                    races.push_back(std::move(race));
                }
    return races;
}

TEST(ModelEvaluation, AHiddenEdgeMakesCombinedBeatTheMarketOutOfSample) {
    const auto races = drawn_races(0.6, 8, 1);
    const WalkForward walk = walk_forward(races, {.refit = RefitPeriod::month});
    // 64 races a month: the first eight months have fewer than 500 before them.
    EXPECT_EQ(walk.periods_skipped, 8);
    EXPECT_EQ(walk.periods_fitted, 16);
    // 8 races a day on 8 days is 64 a month, so 16 fitted months give 1024 races; the first month
    // with 500 races behind it is September 2000.
    EXPECT_EQ(walk.races.size(), 16u * 64);
    for (const PredictedRace& race : walk.races) EXPECT_GE(race.date, 20000901);
    // The last argument is the thread count.
    const ModelEvaluation e = score_models(walk, 2000, 20000105, 2);
    const auto& market = e.models[static_cast<int>(ModelKind::market)];
    const auto& uniform = e.models[static_cast<int>(ModelKind::uniform)];
    // The uniform model gives each of ten starters 0.1, so every race adds log 0.1.
    EXPECT_NEAR(uniform.log_likelihood_per_race, std::log(0.1), 1e-12);
    EXPECT_GT(market.pseudo_r2, 0.05);
    EXPECT_LT(market.log_likelihood_per_race_ci.low, market.log_likelihood_per_race);
    EXPECT_GT(market.log_likelihood_per_race_ci.high, market.log_likelihood_per_race);
    // A lower bound above zero means the combined model's per-race log-likelihood gain over the
    // market holds under resampling.
    EXPECT_GT(e.combined_minus_market_ci.low, 0);
    EXPECT_NEAR(e.combined_minus_market,
                e.models[static_cast<int>(ModelKind::combined)].log_likelihood_per_race -
                    market.log_likelihood_per_race,
                1e-12);
    // The last fit found the edge on training and kept the market near its weight of 1.
    const auto& last = e.coefficients[static_cast<int>(ModelKind::combined)];
    ASSERT_EQ(last.size(), model_features(ModelKind::combined).size());
    EXPECT_EQ(last[6].name, "training_deviation");
    // The fit should land within three standard errors of the 0.6 edge used to draw the winners.
    EXPECT_LT(std::abs(last[6].value - 0.6), 3 * last[6].standard_error);
    EXPECT_EQ(last[12].name, "log_p");
    EXPECT_LT(std::abs(last[12].value - 1.0), 0.2);
    // Every starter of every evaluated race falls in one calibration bin.
    int runners = 0;
    for (const CalibrationBin& bin : e.calibration_combined) {
        runners += bin.runners;
        if (bin.runners > 0) {
            EXPECT_LE(bin.observed_ci.low, bin.observed);
            EXPECT_GE(bin.observed_ci.high, bin.observed);
        }
    }
    // 16 months of 64 races with 10 starters each gives 10240 runners.
    EXPECT_EQ(runners, 16 * 64 * 10);
}

TEST(ModelEvaluation, SameReportOnOneTwoAndFiveThreads) {
    const auto races = drawn_races(0.3, 6, 2);  // 576 races a year: 2001 is fitted
    auto run = [&](unsigned threads) {
        return score_models(walk_forward(races, {.refit = RefitPeriod::year, .threads = threads}),
                            300, 7, threads);
    };
    const ModelEvaluation one = run(1);
    // With a yearly refit, 2000 has no races before it and is skipped, so only 2001 is fitted.
    ASSERT_EQ(one.periods_fitted, 1);
    for (unsigned threads : {2u, 5u}) {
        const ModelEvaluation many = run(threads);
        for (int k = 0; k < kModelKindCount; ++k) {
            // Compared byte for byte, so every figure must match exactly, not just closely.
            EXPECT_EQ(std::memcmp(&one.models[k], &many.models[k], sizeof(ModelFigures)), 0) << k;
            for (std::size_t f = 0; f < one.coefficients[k].size(); ++f)
                EXPECT_EQ(one.coefficients[k][f].value, many.coefficients[k][f].value);
        }
        EXPECT_EQ(one.combined_minus_market_ci.low, many.combined_minus_market_ci.low);
        EXPECT_EQ(one.combined_minus_market_ci.high, many.combined_minus_market_ci.high);
    }
}

// A later month's results change no probability of an earlier month.
TEST(ModelEvaluation, LaterResultsChangeNoEarlierProbability) {
    auto races = drawn_races(0.3, 8, 3);
    const WalkForward before = walk_forward(races, {});
    for (DatedRace& race : races)
        if (race.date >= 20011201) race.inputs.winners = {(race.inputs.winners[0] + 3) % 10};
    const WalkForward after = walk_forward(races, {});
    ASSERT_EQ(before.races.size(), after.races.size());
    int compared = 0;
    for (std::size_t r = 0; r < before.races.size(); ++r) {
        // December races are skipped because their own results changed; only earlier ones must
        // match.
        if (before.races[r].date >= 20011201) continue;
        EXPECT_EQ(before.races[r].p, after.races[r].p) << before.races[r].date;
        ++compared;
    }
    EXPECT_GT(compared, 500);
}

// Each month's fits start from the month before's; they end where fits from 0 end, also on
// a coefficient the data hardly determine (a total missing for one starter in 150).
TEST(ModelEvaluation, WarmStartsEndWhereColdStartsEnd) {
    auto races = drawn_races(0.4, 8, 4);
    int starter = 0;
    for (DatedRace& race : races)
        for (StarterInputs& s : race.inputs.starters)
            if (++starter % 3000 == 0) s.total_deviation.reset();
    const WalkForward warm = walk_forward(races, {.threads = 2});
    const WalkForward cold = walk_forward(races, {.threads = 2, .warm_start = false});
    ASSERT_EQ(warm.periods_fitted, 16);
    ASSERT_EQ(warm.races.size(), cold.races.size());
    for (std::size_t r = 0; r < warm.races.size(); ++r)
        for (int k = 0; k < kModelKindCount; ++k)
            for (std::size_t i = 0; i < warm.races[r].p[k].size(); ++i)
                ASSERT_NEAR(warm.races[r].p[k][i], cold.races[r].p[k][i], 1e-9)
                    << warm.races[r].date << ", model " << k << ", starter " << i;
    for (int k = 0; k < kModelKindCount; ++k)
        for (std::size_t f = 0; f < warm.last_fits[k].coefficients.size(); ++f) {
            EXPECT_NEAR(warm.last_fits[k].coefficients[f], cold.last_fits[k].coefficients[f], 1e-9);
            // Starting from the previous month's coefficients must take no more iterations than
            // starting from zero.
            EXPECT_LE(warm.last_fits[k].iterations, cold.last_fits[k].iterations);
        }
}

TEST(ModelEvaluation, WilsonIntervalAndEmptyBins) {
    // The 95 % Wilson interval of one half over 10 trials is about 0.2366 to 0.7634.
    const Interval half = wilson_interval(0.5, 10);
    EXPECT_NEAR(half.low, 0.2366, 1e-4);
    EXPECT_NEAR(half.high, 0.7634, 1e-4);
    // With no successes the lower bound is exactly 0.
    const Interval none = wilson_interval(0, 20);
    EXPECT_EQ(none.low, 0);
    EXPECT_NEAR(none.high, 0.1611, 1e-4);
    PredictedRace race;
    race.won = {1, 0};
    // Two starters each at 0.5, the first the winner, fall into the last of six bins with an
    // observed rate of one half, and the first bin stays empty with NaN figures.
    for (auto& p : race.p) p = {0.5, 0.5};
    const auto bins = calibration({race}, ModelKind::market);
    ASSERT_EQ(bins.size(), 6u);
    EXPECT_EQ(bins[5].runners, 2);
    EXPECT_EQ(bins[5].observed, 0.5);
    EXPECT_EQ(bins[0].runners, 0);
    EXPECT_TRUE(std::isnan(bins[0].predicted) && std::isnan(bins[0].observed_ci.low));
}

}  // namespace
}  // namespace pelko
