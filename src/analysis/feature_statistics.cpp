#include "analysis/feature_statistics.h"

#include <array>

#include "common/display_mask.h"

namespace pelko {
namespace {

enum class Rule {
    plain,       // included when its value is not 0
    horse_rate,  // runner rows only; the text "0" is a real value
    odds,        // negated, so short odds stand high; own standard-deviation slot
    training,    // a field without spread puts every included runner at 50.0
};

struct FeatureSeries {
    const Grid& grid;
    int column;
    RunnerTable RaceWorkingSet::*input;
    RunnerTable FeatureStatistics::*output;
    Rule rule;
};

// Which rows hold a runner; the horse numbers do not change while the features are analysed.
using RunnerRows = std::array<bool, kMaxRunners + 1>;

bool reads_row(const RunnerRows& runner, Rule rule, int r) {
    return rule != Rule::horse_rate || runner[r];
}

SeriesValues series_values(const RunnerRows& runner, const RunnerTable& input, Rule rule) {
    SeriesValues s;
    for (int r = 1; r <= kMaxRunners; ++r) {
        double v = input[r].number();
        bool included = rule == Rule::horse_rate
                            ? runner[r] && (input[r].text_equals("0") || v != 0.0)
                            : v != 0.0;
        if (included) s[r] = rule == Rule::odds ? -v : v;
    }
    return s;
}

void standardise(RaceWorkingSet& set, const RunnerRows& runner, FeatureStatistics& stats,
                 const FeatureSeries& feature) {
    RunnerTable& input = set.*feature.input;
    RunnerTable& output = stats.*feature.output;
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (reads_row(runner, feature.rule, r))
            input[r].assign_text(feature.grid.text(r, feature.column));
    }
    SeriesValues s = series_values(runner, input, feature.rule);
    double& slot = feature.rule == Rule::odds ? stats.odds_sd : stats.scratch.stat_sd;
    series_mean(stats.scratch, s);
    series_sd(stats.scratch, s, slot);

    // Every entry is written: a text where the row has one, else the empty state. Writing
    // a text over the one held reuses its buffer.
    DeviationValues d = series_deviation(stats.scratch, s, slot);
    output[0] = CellValue();
    for (int r = 1; r <= kMaxRunners; ++r) {
        CellValue& entry = output[r];
        if (!reads_row(runner, feature.rule, r)) {
            entry = CellValue();
        } else if (s[r]) {
            if (feature.rule == Rule::training && slot == 0.0) {
                entry.assign_text("50.0");
            } else if (d[r]) {
                entry.assign_text(format_mask(*d[r], "##.0"_mask));
            } else {
                entry = CellValue();
            }
        } else if (input[r].text_equals("*")) {
            entry.assign_text("*");
        } else {
            entry = CellValue();
        }
    }
}

}  // namespace

void analyse_features(RaceWorkingSet& set, const Grid& MSFlexGrid1, const Grid& MSFlexGrid3,
                      FeatureStatistics& stats) {
    using W = RaceWorkingSet;
    using F = FeatureStatistics;
    const FeatureSeries features[] = {
        {MSFlexGrid1, 3, &W::f_avg5, &F::dev_avg5, Rule::plain},
        {MSFlexGrid1, 4, &W::f_avg3, &F::dev_avg3, Rule::plain},
        {MSFlexGrid1, 5, &W::f_last, &F::dev_last, Rule::plain},
        {MSFlexGrid1, 6, &W::f_max5, &F::dev_max5, Rule::plain},
        {MSFlexGrid1, 7, &W::f_max3, &F::dev_max3, Rule::plain},
        {MSFlexGrid3, 9, &W::jk_rentai, &F::dev_jk_rentai, Rule::plain},
        {MSFlexGrid3, 8, &W::hs_rentai, &F::dev_hs_rentai, Rule::horse_rate},
        {MSFlexGrid3, 10, &W::odds, &F::dev_odds, Rule::odds},
        {MSFlexGrid3, 11, &W::training, &F::dev_training, Rule::training},
    };
    RunnerRows runner{};
    for (int r = 1; r <= kMaxRunners; ++r) runner[r] = set.is_runner_row(r);
    for (const FeatureSeries& feature : features) standardise(set, runner, stats, feature);
}

}  // namespace pelko
