#pragma once
// The odds filter ("馬除外", exclude horses): marks runners at long or missing odds as
// excluded by writing "*" over their cells of the index grid.

#include <string_view>

#include "common/grid.h"
#include "common/result.h"
#include "race/race_working_set.h"

namespace pelko {

// odds_threshold_not_a_number unless the threshold as typed is a number.
Result<void> check_odds_threshold(std::string_view threshold);

// For every runner row whose odds (column 10 of MSFlexGrid3) are at least the threshold
// or 0, writes "*" into columns 3 to 11. A threshold that is not a number marks nothing and
// is refused as check_odds_threshold says.
Result<void> exclude_horses(Grid& MSFlexGrid3, RaceWorkingSet& set, std::string_view threshold);

}  // namespace pelko
