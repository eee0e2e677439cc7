#pragma once
// The record grids of tab "連帯率" (top-two rates): the horse's career placings in
// MSFlexGrid12 and the jockey's placings in flat races in MSFlexGrid2. No colours.

#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

void show_jockey_record_header(Grid& MSFlexGrid2);
void show_jockey_record_grid(const RaceWorkingSet& set, Grid& MSFlexGrid2);

void show_horse_record_header(Grid& MSFlexGrid12);
void show_horse_record_grid(const RaceWorkingSet& set, Grid& MSFlexGrid12);

}  // namespace pelko
