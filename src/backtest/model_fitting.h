#pragma once
// A model file fitted on the stored races: fundamental and combined on every race of a date
// range with a result, as `pelko-cli model fit` and the main window's モデル作成 make it.

#include <filesystem>
#include <optional>

#include "backtest/backtest_run.h"
#include "common/host/host.h"
#include "model/model_file.h"

namespace pelko {

struct ModelFitOptions {
    int from_date = 0;                   // YYYYMMDD; 0: no bound
    std::optional<int> to_date;          // unset: no bound
    unsigned threads = 0;                // 0: one per core; the fit does not depend on it
    std::filesystem::path record_cache;  // as BacktestOptions::record_cache
};

// nullopt when the range holds no race to fit on, the run was cancelled through `control`
// (whose progress counts the races predicted), or a stored race could not be read whole:
// its errors then go to `unreadable` when given, and no model is made of fewer races.
std::optional<ModelFile> fit_stored_races(const Host& host, const ModelFitOptions& options,
                                          BacktestControl* control = nullptr,
                                          std::vector<Error>* unreadable = nullptr);

// Where Pelko keeps the model it shows: <prefix>/models/current.json, beside the
// installation whose races it was fitted on.
std::filesystem::path current_model_file(const Host& host);

// Writes `model` as the current model: the folder made when missing, the file replaced
// whole or not at all.
Result<void> write_current_model(const Host& host, const ModelFile& model);

}  // namespace pelko
