#pragma once
// pelko-cli model evaluate: the plain prediction of every stored race with a result up to
// the range's end, the jockeys' earlier rates from those races' rides, then the walk-forward
// fits and their scores over the range.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "backtest/backtest_run.h"
#include "backtest/model_scores.h"
#include "backtest/race_selection.h"
#include "backtest/walk_forward.h"
#include "common/host/host.h"
#include "model/prediction_inputs.h"
#include "race/record_cache.h"

namespace pelko {

struct ModelEvaluationOptions {
    std::optional<int> from_date;  // YYYYMMDD; unset: no bound
    std::optional<int> to_date;
    RefitPeriod refit = RefitPeriod::month;
    int train_years = 0;   // 0: every earlier race
    unsigned threads = 0;  // 0: one per core; the report does not depend on it
    std::uint64_t bootstrap_seed = 20000105;
    int bootstrap_resamples = 2000;
    std::filesystem::path record_cache;  // as BacktestOptions::record_cache
};

// The model inputs of each of `races` from its plain prediction run; an entry stays empty when
// the race could not be read whole, its file went away or the run was cancelled first.
// `failed`, when given, receives the races that could not be read whole, in their order.
// Progress counts the races predicted.
std::vector<std::optional<ModelSource>> predict_model_sources(
    const Host& host, const std::vector<BacktestRace>& races, unsigned threads, RecordCache* cache,
    BacktestControl* control = nullptr, std::vector<FailedRace>* failed = nullptr);

// The races of `sources` that are there, in their order, each with its jockeys' rates from
// the rides of them all; `taken`, when given, receives the index in `sources` of each.
std::vector<DatedRace> with_jockey_rates(std::vector<std::optional<ModelSource>>& sources,
                                         std::vector<std::size_t>* taken = nullptr);

// The stored races as the models take them, in order of date, each with its jockeys' rates
// before its day. Progress counts the races predicted. What could not be read (the settings
// file, a folder, a race's file), whose races are then missing, goes into `unreadable`.
std::vector<DatedRace> stored_model_races(const Host& host, std::optional<int> to_date,
                                          unsigned threads, const std::filesystem::path& cache,
                                          BacktestControl* control = nullptr,
                                          std::vector<Error>* unreadable = nullptr);

ModelEvaluation run_model_evaluation(const Host& host, const ModelEvaluationOptions& options,
                                     BacktestControl* control = nullptr);

}  // namespace pelko
