/*
 * Fills MSFlexGrid1 with the horse number, bracket, name and the five index features of each
 * runner, each feature printed through the "##0" mask. It then colours the feature columns with
 * the index bands. The header is the shared feature list cut to its first eight columns.
 */
#include "display/feature_index_grid.h"

#include <array>

#include "display/colour_bands.h"
#include "display/feature_columns.h"
#include "display/per_horse_grid.h"

namespace pelko {

void show_feature_index_header(Grid& MSFlexGrid1) {
    write_header_row(MSFlexGrid1, kIndexFeatureColumns);
}

void show_feature_index_grid(const RaceWorkingSet& set, Grid& MSFlexGrid1) {
    // The order here must match kIndexFeatureColumns, since source c is written under header c.
    const std::array<ColumnSource, 8> columns{{
        {&set.horse_no, kAsHeld},
        {&set.waku_no, kAsHeld},
        {&set.horse_name, kAsHeld},
        {&set.f_avg5, "##0"_mask},
        {&set.f_avg3, "##0"_mask},
        {&set.f_last, "##0"_mask},
        {&set.f_max5, "##0"_mask},
        {&set.f_max3, "##0"_mask},
    }};
    write_runner_rows(MSFlexGrid1, columns);
    // Columns 3 to 7 are the five features; the bands go on after all texts are written.
    colour_band_columns(MSFlexGrid1, 3, 7, kIndexBands);
}

}  // namespace pelko
