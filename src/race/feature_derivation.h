#pragma once
// Feature derivation (data_henkan, "data conversion": derive_features): the five index
// features of every runner, computed from the index grid as the user left it.

#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// Columns of the index grid MSFlexGrid3 that the features read.
inline constexpr int kFifthLastColumn = 3;  // ５走前
inline constexpr int kLastRaceColumn = 7;   // 前　走
inline constexpr int kOddsColumn = 10;      // オッズ

// Fills f_avg5, f_avg3, f_last, f_max5 and f_max3 of every runner row from columns 3 to 7
// of MSFlexGrid3 (copied into idx_matrix first). A cell is usable when its numeric value
// is not 0. A row whose odds cell is exactly "*" gets "*" in all five. f_last, f_max5 and
// f_max3 are left as they were when no cell of their window is usable.
void derive_features(RaceWorkingSet& set, const Grid& MSFlexGrid3);

}  // namespace pelko
