#pragma once
// Component scores (bunseki, "analysis"): the scores that the principal component
// analysis left in MSFlexGrid9 are labelled with horse numbers, ranked and coloured per
// component, summed into each runner's total (主成分合計), ranked by that total, and turned
// into deviation values. The ranking by total is the one the prediction uses.

#include "analysis/analysis_tables.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// Reads the horse numbers from column 0 of MSFlexGrid3 into set.horse_no and the score
// texts back from MSFlexGrid9; writes the labels and rank colours of MSFlexGrid9, the
// totals (MSFlexGrid10), the deviation values of the scores (MSFlexGrid5) and of the totals
// (MSFlexGrid11), and refills the tables.
void component_scores(const Grid& MSFlexGrid3, Grid& MSFlexGrid9, Grid& MSFlexGrid10,
                      Grid& MSFlexGrid5, Grid& MSFlexGrid11, RaceWorkingSet& set,
                      AnalysisTables& tables);

}  // namespace pelko
