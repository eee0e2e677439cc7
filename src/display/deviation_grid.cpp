#include "display/deviation_grid.h"

#include <array>

#include "display/colour_bands.h"
#include "display/per_horse_grid.h"

namespace pelko {

void show_deviation_header(Grid& MSFlexGrid4) {
    static constexpr std::array<ColumnHeader, 12> kColumns{{
        {"馬番", 270},
        {"枠番", 270},
        {"馬名", 1600},
        {"５走平均", 450},
        {"３走平均", 450},
        {"１走前", 450},
        {"５走最高", 450},
        {"３走最高", 450},
        {"馬　連帯", 450},
        {"騎手連帯", 450},
        {"オッズ", 450},
        {"調教", 450},
    }};
    write_header_row(MSFlexGrid4, kColumns);
}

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
    colour_band_columns(MSFlexGrid4, 3, 11, kDeviationBands);
}

}  // namespace pelko
