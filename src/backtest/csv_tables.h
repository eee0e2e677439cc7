#pragma once
// Every table of a backtest report as its own CSV file in one folder, as the window saves
// them one by one: summary.csv, sweep.csv (with a sweep), value-sweep.csv (with
// the value sweep), by-KEY.csv per breakdown and
// impact.csv (with the impact).

#include <filesystem>
#include <string>

#include "backtest/backtest_report.h"
#include "common/result.h"

namespace pelko {

// Creates the folder when missing; each file is written whole or not at all. Stops at the
// first that fails.
Result<void> write_csv_tables(const std::filesystem::path& folder, const BacktestReport& report);

}  // namespace pelko
