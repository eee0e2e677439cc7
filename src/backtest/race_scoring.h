#pragma once
// The bets of one predicted race scored against its payouts: each bet stakes 100 yen and
// returns the payout of the result slot it matches.

#include <string_view>

#include "analysis/analysis_tables.h"
#include "backtest/race_outcome.h"
#include "backtest/tally_table.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// Yen of a payout text as the result grids show it ("1,230円"); 0 when empty.
long long payout_yen(const CellValue& payout);

// Win and place: one bet on each runner whose pc_total_rank is 1.
void score_single_bets(const RaceWorkingSet& set, const AnalysisTables& tables,
                       RaceOutcome& outcome);

// Quinella and wide (column 0) and bracket quinella (column 1) of MSFlexGrid22 rows
// 1..points: each non-empty cell is one bet.
void score_pair_bets(const Grid& MSFlexGrid22, int points, const RaceResults& results,
                     RaceOutcome& outcome);

// The favourites: win and place on each runner of popularity 1; quinella and wide on the
// first runners of popularity 1 and 2, when both exist.
void score_baselines(const RaceWorkingSet& set, RaceOutcome& outcome);

// sweep_quinella and sweep_wide for n = 1..18 from a bet list of 18 combinations: the list
// of n combinations is its first n rows.
void score_sweep(const Grid& MSFlexGrid22, const RaceResults& results, RaceOutcome& outcome);

}  // namespace pelko
