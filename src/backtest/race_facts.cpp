/*
 * Fills a RaceOutcome's description of the race and its per-feature rankings from a prediction's
 * typed result. describe_race copies the race's facts, counts the runner rows and takes the first
 * runner of analysis rank 1 as the pick. rank_features ranks each of the ten features through
 * rank_feature, which keeps only the runners whose cell holds a number, orders them and reads
 * their finishes. impact_feature_names gives the column headers in the same feature order.
 */
#include "backtest/race_facts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "prediction/prediction_face.h"

namespace pelko {
namespace {

// feature_cell relies on this: indexes below kDeviationCount are deviations, and the one left over
// is the total.
static_assert(kImpactFeatureCount == kDeviationCount + 1, "the deviations, then the total");

// Rounds to the nearest integer, so 2.6 gives 3.
int whole(const CellReading& cell) { return int(std::llround(cell.value)); }

// Feature f's cell of a runner: the deviations, then the total deviation.
const CellReading& feature_cell(const RunnerFigures& runner, int f) {
    // With nine deviations, f 0 to 8 reads deviations[f] and f 9 reads total_deviation.
    return f < kDeviationCount ? runner.deviations[std::size_t(f)] : runner.total_deviation;
}

FeatureRanking rank_feature(const PredictionResult& result, int f) {
    struct Ranked {
        double value;
        int row;
        int finish;
    };
    std::array<Ranked, kMaxRunners> rows{};
    int count = 0;
    for (const RunnerFigures& runner : result.runners) {
        const CellReading& cell = feature_cell(runner, f);
        if (!cell.is_number) continue;
        rows[std::size_t(count++)] = {cell.value, runner.row, whole(runner.finishing_position)};
    }
    // Higher values first, the lower row first among equal ones: the order a stable sort of
    // the rows by value gives, without the buffer it takes. Numbers read from texts are
    // never NaN, so the order is total.
    std::sort(rows.begin(), rows.begin() + count, [](const Ranked& a, const Ranked& b) {
        return a.value != b.value ? a.value > b.value : a.row < b.row;
    });
    FeatureRanking ranking;
    ranking.ranked = count;
    for (int i = 0; i < count; ++i) {
        const int place = rows[std::size_t(i)].finish;
        // Counts the ranked runners that finished first, wherever they rank.
        ranking.ranked_winners += place == 1;
        // Only the top three finishes are kept; with fewer ranked runners the rest stay 0.
        if (i < kImpactRanks) ranking.finish[std::size_t(i)] = place;
    }
    return ranking;
}

}  // namespace

void describe_race(const PredictionResult& result, RaceOutcome& outcome) {
    const RaceFacts& race = result.race;
    outcome.venue_code = race.venue_code;
    outcome.venue = race.venue;
    outcome.race_number = race.race_number;
    outcome.race_name = race.name;
    outcome.field_size = int(result.runners.size());
    // Cleared first, so a reused outcome keeps no pick from an earlier race.
    outcome.pick = {};
    for (const RunnerFigures& runner : result.runners) {
        // The horse check makes the first rank-1 runner win over later ones.
        if (outcome.pick.horse == 0 && runner.analysis_rank.value == 1) {
            // A negative popularity is stored as 0.
            outcome.pick = {whole(runner.horse_no), std::max(0, whole(runner.popularity)),
                            runner.odds.text};
        }
    }
}

void rank_features(const PredictionResult& result, RaceOutcome& outcome) {
    for (int f = 0; f < kImpactFeatureCount; ++f) {
        outcome.features[std::size_t(f)] = rank_feature(result, f);
    }
}

const std::array<std::string, kImpactFeatureCount>& impact_feature_names() {
    // Built once, on the first call; C++ makes that static's initialisation happen once even
    // across threads.
    static const auto names = [] {
        std::array<std::string, kImpactFeatureCount> result;
        for (int f = 0; f < kDeviationCount; ++f) {
            result[std::size_t(f)] = deviation_headers()[std::size_t(f)];
        }
        result[kDeviationCount] = total_deviation_header();
        return result;
    }();
    return names;
}

}  // namespace pelko
