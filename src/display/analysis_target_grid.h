#pragma once
// The analysis-target grid MSFlexGrid6 (nested tab "分析対象", analysis target): the
// matrix the principal component analysis reads, copied from the deviation grid.

#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// Copies the header of column 0 and of columns 3 to 11 of MSFlexGrid4 into columns 0 to
// 9, with the widths 270 and 450.
void show_analysis_target_header(const Grid& MSFlexGrid4, Grid& MSFlexGrid6);

// For every runner row, copies column 0 and columns 3 to 11 of MSFlexGrid4 into columns
// 0 to 9: an excluded runner's "*" becomes "0.0", a missing value "50.0". Other rows are
// left as they are. Then the deviation colour bands on columns 1 to 9 of rows 1 to 18.
void show_analysis_target_grid(const RaceWorkingSet& set, const Grid& MSFlexGrid4,
                               Grid& MSFlexGrid6);

}  // namespace pelko
