#pragma once
// The totals and rates of one column of the per-race tallies.

#include <vector>

#include "backtest/backtest_report.h"
#include "backtest/bootstrap.h"
#include "backtest/tally_table.h"

namespace pelko {

// Sums column `column` over every race, and follows its running balance race by race for
// the drawdown and the losing run; rates are NaN when the column has no bet.
KindSummary summarise_column(const TallyTable& table, int column, const RateIntervals& intervals);

// The kinds and baselines of a table whose columns are tally_columns(outcome, ...), with
// the intervals of its bootstrap.
KindSummaries summarise_kinds(const TallyTable& table, const std::vector<RateIntervals>& intervals);

}  // namespace pelko
