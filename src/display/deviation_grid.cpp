/*
 * Fills the deviation grid MSFlexGrid4: the header from kFeatureColumns, then the runner rows from
 * twelve column sources, three from the working set and nine deviations from the statistics, and
 * last the colour bands.
 */
#include "display/deviation_grid.h"

#include <array>

#include "display/colour_bands.h"
#include "display/feature_columns.h"
#include "display/per_horse_grid.h"

namespace pelko {

void show_deviation_header(Grid& MSFlexGrid4) { write_header_row(MSFlexGrid4, kFeatureColumns); }

void show_deviation_grid(const RaceWorkingSet& set, const FeatureStatistics& stats,
                         Grid& MSFlexGrid4) {
    const std::array<ColumnSource, 12> columns{{
        {&set.horse_no, kAsHeld},
        {&set.waku_no, kAsHeld},
        {&set.horse_name, kAsHeld},
        {&stats.dev_avg5, kAsHeld},
        {&stats.dev_avg3, kAsHeld},
        {&stats.dev_last, kAsHeld},
        {&stats.dev_max5, kAsHeld},
        {&stats.dev_max3, kAsHeld},
        {&stats.dev_hs_rentai, kAsHeld},
        {&stats.dev_jk_rentai, kAsHeld},
        {&stats.dev_odds, kAsHeld},
        {&stats.dev_training, kAsHeld},
    }};
    write_runner_rows(MSFlexGrid4, columns);
    // Runs after the texts are written, because colouring reads each cell's text. Columns 3 to 11
    // are the nine deviations, so the number, frame and name columns stay uncoloured.
    colour_band_columns(MSFlexGrid4, 3, 11, kDeviationBands);
}

}  // namespace pelko
