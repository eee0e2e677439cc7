#pragma once
// The backtest report as pelko-cli prints it: a table for reading, or one JSON object.

#include <ostream>

#include "backtest/backtest_report.h"

namespace pelko {

void print_backtest_text(std::ostream& out, const BacktestReport& report);

// {"races":n,"skipped":n,"kinds":{"win":{..},..},"baselines":{"fav_win":{..},..}} and, with
// a sweep, "sweep":[{"points":n,"quinella":{..},"wide":{..}},..]; undefined rates are null.
void print_backtest_json(std::ostream& out, const BacktestReport& report);

}  // namespace pelko
