#pragma once
// The backtest: the prediction run on every stored race of a date range that has a
// result, across all year folders, in parallel, with the bets scored against the payouts.

#include <atomic>
#include <functional>

#include "backtest/backtest_options.h"
#include "backtest/backtest_report.h"
#include "common/host/host.h"

namespace pelko {

struct BacktestControl {
    // Set from any thread to stop early; the report then covers the races done so far
    // and says it was cancelled.
    std::atomic<bool> cancel{false};
    // Races done and races to do. Calls never overlap; they may come from any thread.
    std::function<void(int done, int total)> progress;
};

// Reads the settings of `host` for the store folders. The report is the same whatever
// options.threads is.
BacktestReport run_backtest(const Host& host, const BacktestOptions& options,
                            BacktestControl* control = nullptr);

}  // namespace pelko
