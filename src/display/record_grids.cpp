/*
 * Writes the header and runner rows of the two record grids through the shared per-horse
 * procedures. MSFlexGrid2 shows horse number, jockey name, the jockey's flat-race firsts, seconds,
 * thirds and unplaced runs and the jockey's top-two rate. MSFlexGrid12 shows the same counts for
 * the horse's whole career with its top-two rate. Neither has a bracket column or colour bands.
 */
#include "display/record_grids.h"

#include <array>

#include "display/per_horse_grid.h"

namespace pelko {

void show_jockey_record_header(Grid& MSFlexGrid2) {
    // Header c and column source c must describe the same column, here and in each of the other
    // three lists.
    static constexpr std::array<ColumnHeader, 7> kColumns{{
        {"馬番", 270},
        {"騎手名", 1000},
        {"平地１着", 600},
        {"平地２着", 600},
        {"平地３着", 600},
        {"平地着外", 600},
        {"騎手連帯率(%)", 500},
    }};
    write_header_row(MSFlexGrid2, kColumns);
}

void show_jockey_record_grid(const RaceWorkingSet& set, Grid& MSFlexGrid2) {
    // The jockey counts use "####0", five digit places, while the horse counts use "##0"; both
    // rates use "##0".
    const std::array<ColumnSource, 7> columns{{
        {&set.horse_no, kAsHeld},
        {&set.jockey_name, kAsHeld},
        {&set.jk_1st, "####0"_mask},
        {&set.jk_2nd, "####0"_mask},
        {&set.jk_3rd, "####0"_mask},
        {&set.jk_out, "####0"_mask},
        {&set.jk_rentai, "##0"_mask},
    }};
    write_runner_rows(MSFlexGrid2, columns);
}

void show_horse_record_header(Grid& MSFlexGrid12) {
    static constexpr std::array<ColumnHeader, 7> kColumns{{
        {"馬番", 270},
        {"馬名", 1600},
        {"全１着", 600},
        {"全２着", 600},
        {"全３着", 600},
        {"全着外", 600},
        {"馬連帯率(%)", 500},
    }};
    write_header_row(MSFlexGrid12, kColumns);
}

void show_horse_record_grid(const RaceWorkingSet& set, Grid& MSFlexGrid12) {
    // The horse name is in column 1, where MSFlexGrid2 has the jockey name.
    const std::array<ColumnSource, 7> columns{{
        {&set.horse_no, kAsHeld},
        {&set.horse_name, kAsHeld},
        {&set.hs_1st, "##0"_mask},
        {&set.hs_2nd, "##0"_mask},
        {&set.hs_3rd, "##0"_mask},
        {&set.hs_out, "##0"_mask},
        {&set.hs_rentai, "##0"_mask},
    }};
    write_runner_rows(MSFlexGrid12, columns);
}

}  // namespace pelko
