/*
 * Writes the header and runner rows of MSFlexGrid3: the leading columns, five past indexes, the
 * horse's and jockey's top-two rates, odds and training. Indexes, odds and training are written as
 * held; only the two rates go through the "##0" mask. The five past-index columns, from five races
 * ago to the last race, get the index colour bands.
 */
#include "display/input_index_grid.h"

#include <array>

#include "display/colour_bands.h"
#include "display/grid_catalogue.h"
#include "display/per_horse_grid.h"

namespace pelko {

void show_input_index_header(Grid& MSFlexGrid3) {
    static constexpr std::array<ColumnHeader, 12> kColumns = after_leading_columns<9>({{
        {"５走前", 350},
        {"４走前", 350},
        {"３走前", 350},
        {"２走前", 350},
        {"前　走", 350},
        {"馬連帯率(%)", 500},
        {"騎手連帯率(%)", 500},
        {"オッズ", 600},
        {"調教", 350},
    }});
    write_header_row(MSFlexGrid3, kColumns);
}

void show_input_index_grid(const RaceWorkingSet& set, Grid& MSFlexGrid3) {
    // Column order must match kColumns; column 10 holds the odds, which show_prediction_grid
    // copies back from this grid.
    const std::array<ColumnSource, 12> columns{{
        {&set.horse_no, kAsHeld},
        {&set.waku_no, kAsHeld},
        {&set.horse_name, kAsHeld},
        {&set.idx_5ago, kAsHeld},
        {&set.idx_4ago, kAsHeld},
        {&set.idx_3ago, kAsHeld},
        {&set.idx_2ago, kAsHeld},
        {&set.idx_last, kAsHeld},
        {&set.hs_rentai, "##0"_mask},
        {&set.jk_rentai, "##0"_mask},
        {&set.odds, kAsHeld},
        {&set.training, kAsHeld},
    }};
    write_runner_rows(MSFlexGrid3, columns);
    // Columns 3 to 7 are idx_5ago to idx_last; rates, odds and training stay uncoloured.
    colour_band_columns(MSFlexGrid3, 3, 7, kIndexBands);
}

}  // namespace pelko
