#include "backtest/feature_impact.h"

#include <limits>

#include "backtest/bootstrap.h"
#include "backtest/race_facts.h"
#include "backtest/tally_table.h"

namespace pelko {
namespace {

// A multiple of every field size 1 to 18: a race's chance, its winners among the ranked
// over the ranked, times this is a whole number, so the sums stay exact.
constexpr std::int64_t kChanceScale = 12252240;

bool counts(const FeatureRanking& ranking) { return ranking.ranked >= 2; }

std::int64_t scaled_chance(const FeatureRanking& ranking) {
    return counts(ranking) ? ranking.ranked_winners * (kChanceScale / ranking.ranked) : 0;
}

std::int64_t scaled_win(const FeatureRanking& ranking) {
    return counts(ranking) && ranking.finish[0] == 1 ? kChanceScale : 0;
}

}  // namespace

std::vector<FeatureImpact> feature_impact(const std::vector<RaceOutcome>& races,
                                          const BacktestOptions& options) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<FeatureImpact> impact(kImpactFeatureCount);
    std::vector<std::int64_t> chance(kImpactFeatureCount), wins(kImpactFeatureCount);
    // Each feature a column of the bootstrap's table: "bets" the scaled chance and "hits"
    // the scaled wins, so that its hit rate is a hundred times the impact value.
    TallyTable table(kImpactFeatureCount);
    std::vector<BetTally> row(kImpactFeatureCount);
    for (const RaceOutcome& race : races) {
        for (int f = 0; f < kImpactFeatureCount; ++f) {
            const FeatureRanking& ranking = race.features[std::size_t(f)];
            FeatureImpact& entry = impact[std::size_t(f)];
            const auto column = std::size_t(f);
            row[column] = {int(scaled_chance(ranking)), int(scaled_win(ranking)), 0, 0};
            chance[column] += scaled_chance(ranking);
            wins[column] += scaled_win(ranking);
            if (!counts(ranking)) continue;
            ++entry.races;
            for (int k = 0; k < kImpactRanks && k < ranking.ranked; ++k) {
                FeatureRankTally& rank = entry.ranks[std::size_t(k)];
                const int finish = ranking.finish[std::size_t(k)];
                ++rank.runners;
                rank.wins += finish == 1;
                rank.top2 += finish == 1 || finish == 2;
            }
        }
        table.add_race(row);
    }
    const auto intervals = bootstrap_intervals(table, options.bootstrap_resamples,
                                               options.bootstrap_seed, options.threads);
    for (int f = 0; f < kImpactFeatureCount; ++f) {
        FeatureImpact& entry = impact[std::size_t(f)];
        const auto column = std::size_t(f);
        entry.feature = impact_feature_names()[column];
        entry.impact_value =
            chance[column] > 0 ? double(wins[column]) / double(chance[column]) : kNaN;
        const Interval& percent = intervals[column].hit_rate;
        entry.interval = {percent.low / 100, percent.high / 100};
    }
    return impact;
}

}  // namespace pelko
