#pragma once
// Preparing the working set for a race (syokika, "initialisation": init_runner_table).

#include "race/race_working_set.h"

namespace pelko {

// Empties the runner identity of every row, then fills rows 1 to 18 from runner slots 1
// to 18 of the loaded race card: horse_no with mask "##" (so "07" gives "7", and "00" or
// blanks give an empty row), waku_no and horse_name (the horse id) as read.
void init_runner_table(RaceWorkingSet& set);

// Empties the 27 per-runner tables that the loaders and the features fill; leaves the
// runner identity, idx_matrix, the race results, pc_best and rank_work alone.
void clear_runner_tables(RaceWorkingSet& set);

}  // namespace pelko
