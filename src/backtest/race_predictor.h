#pragma once
// One worker's prediction window: runs the window's prediction on a race of the backtest
// and scores its bets. Each thread has its own, as each window has its own state.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backtest/backtest_options.h"
#include "backtest/race_outcome.h"
#include "backtest/race_selection.h"
#include "model/prediction_inputs.h"
#include "prediction/kensyou.h"
#include "prediction/prediction_face.h"
#include "prediction/prediction_request.h"
#include "prediction/prediction_result.h"
#include "race/record_cache.h"
#include "race/store_session.h"

namespace pelko {

// What a race's run keeps for the model's bets, which are scored once every race's
// walk-forward probabilities are known.
struct ValueCapture {
    std::optional<ModelSource> source;            // from the run, when it was the plain one
    std::vector<std::pair<int, int>> popularity;  // horse number and popularity of each runner
    RacePayouts payouts;                          // its win, quinella and wide slots
};

class RacePredictor {
public:
    // cache: where the races' packs are read and saved; null for none.
    RacePredictor(const Host& host, const BacktestOptions& options, RecordCache* cache);
    RacePredictor(const RacePredictor&) = delete;
    RacePredictor& operator=(const RacePredictor&) = delete;

    // nullopt when the race file is no longer in its year's list; a race whose year could
    // not be listed, or a file of which could not be read, has its reasons in
    // unreadable_files. `value`, when given, is filled from the same run for a race that
    // could be read whole.
    std::optional<RaceOutcome> run(const BacktestRace& race, ValueCapture* value = nullptr);

    // The race's model inputs from its prediction run (plain when the options set no odds
    // filter); nullopt when the race file is no longer in its year's list, or when it could
    // not be read whole: why, then, into `failed` when given.
    std::optional<ModelSource> model_source(const BacktestRace& race,
                                            std::vector<Error>* failed = nullptr);

private:
    // The prediction of the race with `points` combinations listed, read into m_result;
    // race_not_stored when the race file is gone, or why its year could not be listed.
    Result<void> predict(const BacktestRace& race, int points,
                         RunnerDetail detail = RunnerDetail::scoring);
    // Why the race's run must not count: the files that could not be read, or the failure
    // of `run`; empty when it may. nullopt when the race is gone.
    std::optional<std::vector<Error>> failures(const Result<void>& run) const;

    const BacktestOptions& m_options;
    RecordCache* m_cache;
    AppState m_app;
    StoreSession m_store{m_app.host};  // the store as this worker reads it for the whole run
    Kensyou m_model;
    PredictionRequest m_request;  // kept, with m_result, so that each race reuses their buffers
    PredictionResult m_result;
};

}  // namespace pelko
