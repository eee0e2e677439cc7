/*
 * Builds the models' input races from the store. Every selected race is predicted in parallel with
 * plain options. The sources that are present get jockey rates from the rides of all of them, and
 * the resulting dated races feed walk_forward and score_models. Errors from the settings file,
 * unlisted folders and failed races are collected in that order and returned with the evaluation
 * instead of stopping it.
 */
#include "backtest/model_evaluation_run.h"

#include <memory>
#include <mutex>

#include "backtest/race_predictor.h"
#include "backtest/race_selection.h"
#include "common/parallel_for.h"
#include "common/settings/settings_file.h"

namespace pelko {

std::vector<std::optional<ModelSource>> predict_model_sources(
    const Host& host, const std::vector<BacktestRace>& races, unsigned threads, RecordCache* cache,
    BacktestControl* control, std::vector<FailedRace>* failed) {
    BacktestOptions plain;  // no odds filter, no edits: the choice set is the plain run's
    plain.threads = threads;
    const int total = static_cast<int>(races.size());
    const unsigned workers = worker_count(threads, total);
    // Each worker gets one predictor, made on first use and reused for that worker's later races,
    // so no predictor is shared between threads.
    std::vector<std::unique_ptr<RacePredictor>> predictors(workers);
    std::vector<std::optional<ModelSource>> sources(races.size());
    // Errors are kept per race index rather than per worker, so `failed` lists races in input
    // order whatever order the threads finish in. Without `failed` this vector is empty and the
    // loop below does nothing.
    std::vector<std::vector<Error>> errors(failed ? races.size() : 0);
    std::mutex progress_mutex;
    int done = 0;
    parallel_for(total, workers, [&](int index, int worker) {
        // Once cancelled, the remaining races are skipped and their entries stay empty without any
        // error.
        if (control && control->cancel.load(std::memory_order_relaxed)) return;
        auto& predictor = predictors[std::size_t(worker)];
        if (!predictor) predictor = std::make_unique<RacePredictor>(host, plain, cache);
        sources[std::size_t(index)] = predictor->model_source(
            races[std::size_t(index)], failed ? &errors[std::size_t(index)] : nullptr);
        if (control && control->progress) {
            // The mutex makes the increments of `done` and the progress calls happen one at a
            // time, so each call reports a distinct count.
            const std::lock_guard lock(progress_mutex);
            control->progress(++done, total);
        }
    });
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (!errors[i].empty()) failed->push_back({races[i].race_file, std::move(errors[i])});
    }
    return sources;
}

std::vector<DatedRace> with_jockey_rates(std::vector<std::optional<ModelSource>>& sources,
                                         std::vector<std::size_t>* taken) {
    std::vector<const std::vector<JockeyRide>*> rides;
    rides.reserve(sources.size());
    for (const auto& source : sources)
        if (source) rides.push_back(&source->rides);
    // All rides go into the history before the first add_jockey_rates call, so each race's rates
    // are looked up in the complete history.
    const JockeyHistory history(rides);
    std::vector<DatedRace> races;
    races.reserve(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        auto& source = sources[i];
        if (!source) continue;
        add_jockey_rates(*source, history);
        // Each race's inputs are moved out of its source, so afterwards `sources` still shows
        // which races exist but should not be read for inputs.
        races.push_back({source->date, std::move(source->inputs)});
        if (taken) taken->push_back(i);
    }
    return races;
}

std::vector<DatedRace> stored_model_races(const Host& host, std::optional<int> to_date,
                                          unsigned threads, const std::filesystem::path& cache,
                                          BacktestControl* control,
                                          std::vector<Error>* unreadable) {
    std::vector<Error> unread;
    Result<SettingsRecord> read = read_settings(host);
    // A missing settings file is not an error, and the run goes on with default settings. Any
    // other read failure is reported and yields no races.
    if (!read && !settings_absent(read.error())) {
        if (unreadable) unreadable->push_back(read.error());
        return {};
    }
    const SettingsRecord settings = read ? std::move(*read) : SettingsRecord();
    // Every earlier race trains, so the selection starts at the first stored race.
    const RaceSelection selection = select_backtest_races(host, settings, std::nullopt, to_date);
    std::optional<RecordCache> records;
    // With an empty cache path no RecordCache is made and prediction runs without one.
    if (!cache.empty()) records.emplace(cache, host, settings);
    std::vector<FailedRace> failed;
    auto sources = predict_model_sources(host, selection.races, threads,
                                         records ? &*records : nullptr, control, &failed);
    if (unreadable) {
        unreadable->insert(unreadable->end(), selection.unlisted_folders.begin(),
                           selection.unlisted_folders.end());
        for (const FailedRace& race : failed) {
            unreadable->insert(unreadable->end(), race.errors.begin(), race.errors.end());
        }
    }
    return with_jockey_rates(sources);
}

ModelEvaluation run_model_evaluation(const Host& host, const ModelEvaluationOptions& options,
                                     BacktestControl* control) {
    std::vector<Error> unreadable;
    const std::vector<DatedRace> races = stored_model_races(
        host, options.to_date, options.threads, options.record_cache, control, &unreadable);
    WalkForwardOptions walk;
    walk.from = options.from_date.value_or(0);
    walk.to = options.to_date.value_or(0);
    walk.refit = options.refit;
    walk.train_years = options.train_years;
    walk.threads = options.threads;
    ModelEvaluation evaluation =
        score_models(walk_forward(races, walk), options.bootstrap_resamples, options.bootstrap_seed,
                     options.threads);
    evaluation.unreadable = std::move(unreadable);
    return evaluation;
}

}  // namespace pelko
