#pragma once
// The index input grid MSFlexGrid3 (tab "指数(入力)", index input): past-race indexes,
// top-two rates, odds and training of every runner. Later steps read it back, the
// user's edits included.

#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

void show_input_index_header(Grid& MSFlexGrid3);

// Rows 1 to 18, then the index colour bands on columns 3 to 7.
void show_input_index_grid(const RaceWorkingSet& set, Grid& MSFlexGrid3);

}  // namespace pelko
