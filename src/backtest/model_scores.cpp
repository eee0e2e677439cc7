/*
 * Scores the walk-forward predictions per model. Each race is reduced once to per-model sums of
 * winner log-likelihood and Brier terms, and those sums are totalled both for the point figures
 * and for each bootstrap resample. The resampled figure rows become 2.5–97.5 % percentile
 * intervals. The same resampled totals feed every model and the combined − market difference.
 * Calibration bins and the last period's coefficients are filled alongside.
 */
#include "backtest/model_scores.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backtest/bootstrap.h"
#include "common/parallel_for.h"
#include "common/random_stream.h"

namespace pelko {

namespace {

constexpr double kNoFigure = std::numeric_limits<double>::quiet_NaN();
constexpr int kUniform = static_cast<int>(ModelKind::uniform);
constexpr int kMarket = static_cast<int>(ModelKind::market);
constexpr int kCombined = static_cast<int>(ModelKind::combined);

// A race's figures per model, summed over the races a resample draws.
struct RaceScore {
    std::array<double, kModelKindCount> log_likelihood{};
    std::array<double, kModelKindCount> brier{};
};

RaceScore score_race(const PredictedRace& race) {
    RaceScore score;
    for (int k = 0; k < kModelKindCount; ++k) {
        for (std::size_t i = 0; i < race.won.size(); ++i) {
            const double p = race.p[k][i];
            // Only runners with a positive result add to the log-likelihood, weighted by their
            // share, so a dead heat's winners split the log-probability; the Brier term covers
            // every runner.
            if (race.won[i] > 0) score.log_likelihood[k] += race.won[i] * std::log(p);
            score.brier[k] += (p - race.won[i]) * (p - race.won[i]);
        }
    }
    return score;
}

struct Totals {
    RaceScore sum;
    int races = 0;

    void add(const RaceScore& score) {
        for (int k = 0; k < kModelKindCount; ++k) {
            sum.log_likelihood[k] += score.log_likelihood[k];
            sum.brier[k] += score.brier[k];
        }
        ++races;
    }
    double per_race(double total) const { return races > 0 ? total / races : kNoFigure; }
    double pseudo_r2(int k) const {
        // The model's total log-likelihood is compared with uniform's over the same races: e.g.
        // −2.0 against −2.5 gives 1 − 0.8 = 0.2.
        return races > 0 ? 1 - sum.log_likelihood[k] / sum.log_likelihood[kUniform] : kNoFigure;
    }
};

// The figures a resample yields, in one row: per model ll, R², Brier; then the difference.
constexpr int kFigures = 3 * kModelKindCount + 1;

// Model k's figures sit at 3k, 3k+1 and 3k+2, e.g. model 1 at 3, 4 and 5. interval() and the point
// reads in score_models use the same offsets.
std::array<double, kFigures> figures(const Totals& totals) {
    std::array<double, kFigures> row{};
    for (int k = 0; k < kModelKindCount; ++k) {
        row[3 * k] = totals.per_race(totals.sum.log_likelihood[k]);
        row[3 * k + 1] = totals.pseudo_r2(k);
        row[3 * k + 2] = totals.per_race(totals.sum.brier[k]);
    }
    row[3 * kModelKindCount] =
        totals.per_race(totals.sum.log_likelihood[kCombined] - totals.sum.log_likelihood[kMarket]);
    return row;
}

Interval resampled_interval(std::vector<double> values) {
    // Resamples with no figure (NaN) are dropped before the percentiles are taken; if none remain,
    // the interval is NaN.
    std::erase_if(values, [](double v) { return std::isnan(v); });
    if (values.empty()) return {kNoFigure, kNoFigure};
    std::sort(values.begin(), values.end());
    return {sorted_quantile(values, 0.025), sorted_quantile(values, 0.975)};
}

}  // namespace

Interval wilson_interval(double observed, int n) {
    if (n <= 0) return {kNoFigure, kNoFigure};
    const double z = 1.959963984540054;
    // z is the normal quantile for the 95 % level. Centre and half-width follow the Wilson score
    // form and are then clamped to [0, 1]; e.g. observed 0.5 over 100 trials gives about [0.404,
    // 0.596].
    const double z2n = z * z / n;
    const double centre = (observed + z2n / 2) / (1 + z2n);
    const double half = z * std::sqrt(observed * (1 - observed) / n + z2n / (4 * n)) / (1 + z2n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::vector<CalibrationBin> calibration(const std::vector<PredictedRace>& races, ModelKind kind) {
    const int k = static_cast<int>(kind);
    const int bins = static_cast<int>(kCalibrationEdges.size()) - 1;
    std::vector<CalibrationBin> table(bins);
    std::vector<double> predicted(bins, 0.0), won(bins, 0.0);
    for (int b = 0; b < bins; ++b) {
        table[b].from = kCalibrationEdges[b];
        table[b].to = kCalibrationEdges[b + 1];
    }
    for (const PredictedRace& race : races) {
        for (std::size_t i = 0; i < race.won.size(); ++i) {
            const double p = race.p[k][i];
            int b = 0;
            while (b + 1 < bins && p >= kCalibrationEdges[b + 1]) ++b;
            ++table[b].runners;
            predicted[b] += p;
            won[b] += race.won[i];
        }
    }
    for (int b = 0; b < bins; ++b) {
        CalibrationBin& bin = table[b];
        if (bin.runners == 0) {
            bin.predicted = bin.observed = kNoFigure;
            bin.observed_ci = {kNoFigure, kNoFigure};
            continue;
        }
        bin.predicted = predicted[b] / bin.runners;
        bin.observed = won[b] / bin.runners;
        bin.observed_ci = wilson_interval(bin.observed, bin.runners);
    }
    return table;
}

ModelEvaluation score_models(const WalkForward& walk, int resamples, std::uint64_t seed,
                             unsigned threads) {
    ModelEvaluation evaluation;
    evaluation.periods_fitted = walk.periods_fitted;
    evaluation.periods_skipped = walk.periods_skipped;
    std::vector<RaceScore> scores;
    scores.reserve(walk.races.size());
    Totals all;
    for (const PredictedRace& race : walk.races) {
        scores.push_back(score_race(race));
        all.add(scores.back());
    }

    // Every resample draws as many races as were evaluated; all figures come from its draws.
    std::vector<std::array<double, kFigures>> drawn(resamples > 0 && !scores.empty() ? resamples
                                                                                     : 0);
    parallel_for(static_cast<int>(drawn.size()), threads, [&](int b, int) {
        // Each resample's stream depends only on `seed` and b, so its result does not depend on
        // which thread runs it or in what order. It draws n of the n races with replacement.
        std::uint64_t state = seed ^ (0xD1B54A32D192ED03ULL * std::uint64_t(b + 1));
        RandomStream stream(RandomStream::splitmix64(state));
        Totals totals;
        const auto n = static_cast<std::uint32_t>(scores.size());
        for (std::uint32_t i = 0; i < n; ++i) totals.add(scores[stream.below(n)]);
        drawn[b] = figures(totals);
    });
    const auto point = figures(all);
    auto interval = [&](int figure) {
        std::vector<double> values;
        values.reserve(drawn.size());
        for (const auto& row : drawn) values.push_back(row[figure]);
        return resampled_interval(std::move(values));
    };
    for (int k = 0; k < kModelKindCount; ++k) {
        ModelFigures& m = evaluation.models[k];
        m.races = all.races;
        m.log_likelihood_per_race = point[3 * k];
        m.log_likelihood_per_race_ci = interval(3 * k);
        m.pseudo_r2 = point[3 * k + 1];
        m.pseudo_r2_ci = interval(3 * k + 1);
        m.brier = point[3 * k + 2];
        m.brier_ci = interval(3 * k + 2);
    }
    evaluation.combined_minus_market = point[3 * kModelKindCount];
    evaluation.combined_minus_market_ci = interval(3 * kModelKindCount);
    evaluation.calibration_combined = calibration(walk.races, ModelKind::combined);
    evaluation.calibration_market = calibration(walk.races, ModelKind::market);
    for (ModelKind kind : kModelKinds) {
        const int k = static_cast<int>(kind);
        const auto& names = model_features(kind);
        const LogitFit& fit = walk.last_fits[k];
        // A model whose last fit does not have one coefficient per feature name gets no rows.
        if (fit.coefficients.size() != names.size()) continue;
        for (std::size_t f = 0; f < names.size(); ++f)
            evaluation.coefficients[k].push_back(
                {names[f], fit.coefficients[f], fit.standard_errors[f]});
    }
    return evaluation;
}

}  // namespace pelko
