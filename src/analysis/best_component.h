#pragma once
// Each runner's best principal component score (pc_best) and its rank among the runners
// (left in rank_work), shown in the grid of the highest component score.

#include "analysis/analysis_tables.h"
#include "race/race_working_set.h"

namespace pelko {

// pc_best(r) := the highest of row r's component scores, formatted "###0.000"; empty when
// that score is 0 or the row has none. Uses rank_work as scratch.
void find_best_component(const AnalysisTables& tables, RaceWorkingSet& set);

// rank_work(r) := 1 plus the number of rows 1..runner_rows with a higher pc_best; a row
// whose pc_best is empty starts from 0 instead of 1.
void rank_best_component(const AnalysisTables& tables, RaceWorkingSet& set);

}  // namespace pelko
