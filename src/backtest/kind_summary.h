#pragma once
// The totals and rates of one column of the per-race tallies.

#include "backtest/backtest_report.h"
#include "backtest/bootstrap.h"
#include "backtest/tally_table.h"

namespace pelko {

// Sums column `column` over every race; rates are NaN when the column has no bet.
KindSummary summarise_column(const TallyTable& table, int column, const RateIntervals& intervals);

}  // namespace pelko
