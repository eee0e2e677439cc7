#pragma once
// The deviation grid MSFlexGrid4 (tab "偏差値", deviation values): the deviation values
// of the nine features. The component analysis counts the runners from its column 0.

#include "analysis/feature_statistics.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

void show_deviation_header(Grid& MSFlexGrid4);

// Rows 1 to 18 with the deviation texts as held, then the deviation colour bands on
// columns 3 to 11.
void show_deviation_grid(const RaceWorkingSet& set, const FeatureStatistics& stats,
                         Grid& MSFlexGrid4);

}  // namespace pelko
