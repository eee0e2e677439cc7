#pragma once
// The N-point bet list (点予想): the best pairs by rank as quinella/wide combinations and
// their brackets as bracket quinella combinations in MSFlexGrid22, each combination that
// paid coloured there and in its payout grid.

#include <string_view>

#include "bets/bet_tables.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// N is the numeric value of the caption of Label12. Pairs are taken by rank, then by
// first row, then by second row, into the first empty row of rows 1..N. The quinella
// column names a pair by its row numbers and is filled only when row 9 holds a runner;
// a bracket pair is listed once. Hits against the race results colour the list and
// column 0 of the quinella (MSFlexGrid14), wide (MSFlexGrid16) and bracket quinella
// (MSFlexGrid18) payout grids.
void select_bets(Grid& MSFlexGrid22, Grid& MSFlexGrid14, Grid& MSFlexGrid16, Grid& MSFlexGrid18,
                 const Grid& MSFlexGrid15, const RaceWorkingSet& set, std::string_view Label12,
                 BetTables& tables);

}  // namespace pelko
