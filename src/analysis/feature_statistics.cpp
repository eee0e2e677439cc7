#include "analysis/feature_statistics.h"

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

bool reads_row(const RaceWorkingSet& set, Rule rule, int r) {
    return rule != Rule::horse_rate || set.is_runner_row(r);
}

SeriesValues series_values(const RaceWorkingSet& set, const RunnerTable& input, Rule rule) {
    SeriesValues s;
    for (int r = 1; r <= kMaxRunners; ++r) {
        double v = input[r].number();
        bool included = rule == Rule::horse_rate
                            ? set.is_runner_row(r) && (input[r].text() == "0" || v != 0.0)
                            : v != 0.0;
        if (included) s[r] = rule == Rule::odds ? -v : v;
    }
    return s;
}

void standardise(RaceWorkingSet& set, FeatureStatistics& stats, const FeatureSeries& feature) {
    RunnerTable& input = set.*feature.input;
    RunnerTable& output = stats.*feature.output;
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (reads_row(set, feature.rule, r))
            input[r] = CellValue(feature.grid.text(r, feature.column));
    }
    SeriesValues s = series_values(set, input, feature.rule);
    double& slot = feature.rule == Rule::odds ? stats.odds_sd : stats.scratch.stat_sd;
    series_mean(stats.scratch, s);
    series_sd(stats.scratch, s, slot);

    output.fill(CellValue());
    DeviationValues d = series_deviation(stats.scratch, s, slot);
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!reads_row(set, feature.rule, r)) continue;
        if (s[r]) {
            if (feature.rule == Rule::training && slot == 0.0) {
                output[r] = CellValue("50.0");
            } else if (d[r]) {
                output[r] = CellValue(format_mask(*d[r], "##.0"));
            }
        } else if (input[r].text() == "*") {
            output[r] = CellValue("*");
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
    for (const FeatureSeries& feature : features) standardise(set, stats, feature);
}

}  // namespace pelko
