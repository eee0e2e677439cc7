#pragma once
// grid_clear: empties the grids before a computation, hides them while it runs and shows
// them when it is done, so a half-filled table is never seen.

#include "display/kensyou_grids.h"

namespace pelko {

void clear_all_grids(KensyouGrids& grids);
void hide_all_grids(KensyouGrids& grids);
// The grids a re-analysis recomputes: MSFlexGrid4..11 and MSFlexGrid13..22.
void clear_analysis_grids(KensyouGrids& grids);
void hide_analysis_grids(KensyouGrids& grids);
void show_data_grids(KensyouGrids& grids);
void show_analysis_grids(KensyouGrids& grids);

}  // namespace pelko
