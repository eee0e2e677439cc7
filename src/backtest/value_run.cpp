/*
 * Adds the model's value bets to a backtest's outcomes. It gathers the plainly predicted inputs of
 * the races that train the fits, together with the range's captured inputs. It then runs the
 * walk-forward fit of the combined model over them in date order. Each range race that has an
 * outcome and was read whole is scored against its captured payouts and popularity. Training-only
 * races only feed the fits. A scored race's inputs and payouts are moved out as it is scored, so
 * each race is scored at most once.
 */
#include "backtest/value_run.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "backtest/model_evaluation_run.h"
#include "backtest/value_bets.h"
#include "backtest/walk_forward.h"
#include "common/parallel_for.h"

namespace pelko {
namespace {

// Lines up each starter with its popularity rank by horse number, giving 0 when the list has no
// rank for it. If a horse is listed twice, the last rank wins.
std::vector<int> starter_popularity(const RaceInputs& inputs,
                                    const std::vector<std::pair<int, int>>& popularity) {
    std::vector<int> result;
    for (const StarterInputs& starter : inputs.starters) {
        int found = 0;
        for (const auto& [horse, rank] : popularity)
            if (horse == starter.horse_no) found = rank;
        result.push_back(found);
    }
    return result;
}

}  // namespace

ValueFigures add_value_bets(const Host& host, const SettingsRecord& settings,
                            const BacktestOptions& options, const std::vector<BacktestRace>& races,
                            std::vector<std::optional<RaceOutcome>>& outcomes,
                            std::vector<ValueCapture>& captured, RecordCache* cache,
                            BacktestControl* control) {
    ValueFigures figures;
    figures.threshold = options.value_threshold;
    figures.refit = options.value_refit;

    // The fits train on every stored race before the range; with an odds filter the range's
    // runs are not the plain ones the models take, so they are run plainly too.
    std::vector<BacktestRace> plain_runs;
    // Without from_date and without an odds filter, nothing is run plainly. The short-circuit
    // keeps from_date from being read when only the odds filter is set.
    if (options.from_date || options.odds_filter) {
        const RaceSelection stored =
            select_backtest_races(host, settings, std::nullopt, options.to_date);
        for (const BacktestRace& race : stored.races)
            if (options.odds_filter || race.race_date < *options.from_date)
                plain_runs.push_back(race);
    }
    auto plain =
        predict_model_sources(host, plain_runs, options.threads, cache, control, &figures.failed);

    // Every race's inputs in order of date, with the index of its outcome (-1: training only).
    std::vector<std::optional<ModelSource>> sources;
    std::vector<long> outcome_of;
    // With an odds filter, every source comes from the plain runs, and a range race is matched to
    // its outcome by its pack key. Its captured source is then left unused.
    if (options.odds_filter) {
        std::unordered_map<std::string, long> in_range;
        for (std::size_t i = 0; i < races.size(); ++i) in_range[race_pack_key(races[i])] = long(i);
        for (std::size_t j = 0; j < plain_runs.size(); ++j) {
            const auto found = in_range.find(race_pack_key(plain_runs[j]));
            sources.push_back(std::move(plain[j]));
            outcome_of.push_back(found == in_range.end() ? -1 : found->second);
        }
    } else {
        for (auto& source : plain) {
            sources.push_back(std::move(source));
            outcome_of.push_back(-1);
        }
        for (std::size_t i = 0; i < races.size(); ++i) {
            sources.push_back(std::move(captured[i].source));
            outcome_of.push_back(long(i));
        }
    }
    std::vector<std::size_t> taken;
    // taken[d] is the index in sources of dated race d, which is how outcome_of is reached from a
    // fitted race below.
    std::vector<DatedRace> dated = with_jockey_rates(sources, &taken);

    WalkForwardOptions walk;
    // A value of 0 leaves the walk unbounded: from 0 skips no race, and to 0 runs through the last
    // date.
    walk.from = options.from_date.value_or(0);
    walk.to = options.to_date.value_or(0);
    walk.refit = options.value_refit;
    walk.min_training_races = options.value_min_training_races;
    walk.threads = options.threads;
    walk.only = ModelKind::combined;
    const WalkForward fits = walk_forward(dated, walk);
    figures.periods_fitted = fits.periods_fitted;
    figures.periods_skipped = fits.periods_skipped;

    // Each race is scored once, after the fits, on its own: its inputs are not needed again.
    const auto scored = [&](const PredictedRace& predicted) -> RaceOutcome* {
        const long o = outcome_of[taken[predicted.race]];
        if (o < 0) return nullptr;
        auto& outcome = outcomes[std::size_t(o)];
        // A race read in part is left out of every figure, the model's bets included.
        if (!outcome || !outcome->unreadable_files.empty()) return nullptr;
        return &*outcome;
    };
    for (const PredictedRace& predicted : fits.races)
        if (scored(predicted) != nullptr) ++figures.races;
    constexpr int kRacesPerTask = 256;
    // Races are scored in tasks of 256: 1000 fitted races make 4 tasks, with the last covering
    // races 768 to 999. Each fitted race names its own dated race, so moving its inputs out
    // touches no other race's inputs.
    const int tasks = int((fits.races.size() + kRacesPerTask - 1) / kRacesPerTask);
    parallel_for(tasks, options.threads, [&](int task, int) {
        const std::size_t end = std::min(fits.races.size(), std::size_t(task + 1) * kRacesPerTask);
        for (std::size_t r = std::size_t(task) * kRacesPerTask; r < end; ++r) {
            const PredictedRace& predicted = fits.races[r];
            RaceOutcome* outcome = scored(predicted);
            if (outcome == nullptr) continue;
            ValueCapture& capture = captured[std::size_t(outcome_of[taken[predicted.race]])];
            ValueRaceFacts facts;
            facts.inputs = std::move(dated[predicted.race].inputs);
            facts.popularity = starter_popularity(facts.inputs, capture.popularity);
            facts.payouts = std::move(capture.payouts);
            score_value_bets(facts, predicted.p[std::size_t(ModelKind::combined)],
                             options.value_threshold, options.points, *outcome);
        }
    });
    return figures;
}

}  // namespace pelko
