#pragma once
// Pair scores and their ranks (umaren_keisan, "quinella calculation"): every pair of
// runners scores the sum of both runners' analysis and odds deviation values.

#include "bets/bet_tables.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// pair_score(i, k) := s(i) + s(k) for runner rows i < k, where s is the numeric value of
// column 4 (analysis deviation) plus that of column 6 (odds deviation) of MSFlexGrid15.
void score_pairs(const Grid& MSFlexGrid15, const RaceWorkingSet& set, BetTables& tables);

// pair_rank(i, k) := 1 plus the number of runner pairs with a strictly higher score.
void rank_pairs(const RaceWorkingSet& set, BetTables& tables);

}  // namespace pelko
