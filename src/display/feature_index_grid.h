#pragma once
// The feature grid MSFlexGrid1 (tab "指数(計算)", computed indexes): features 1 to 5 of
// every runner. The standardisation reads them back from here, as printed.

#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

void show_feature_index_header(Grid& MSFlexGrid1);

// Rows 1 to 18, then the index colour bands on columns 3 to 7.
void show_feature_index_grid(const RaceWorkingSet& set, Grid& MSFlexGrid1);

}  // namespace pelko
