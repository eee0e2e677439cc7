#pragma once
// The header columns of the feature grids: the runner's number, bracket and name, then one
// column per feature. MSFlexGrid4 shows all nine features, MSFlexGrid1 the first five.

#include <array>
#include <span>

#include "display/grid_catalogue.h"
#include "display/per_horse_grid.h"

namespace pelko {

inline constexpr std::array<ColumnHeader, 12> kFeatureColumns = after_leading_columns<9>({{
    {"５走平均", 450},  // average of the last five indexes
    {"３走平均", 450},  // average of the last three
    {"１走前", 450},    // last race
    {"５走最高", 450},  // best of the last five
    {"３走最高", 450},  // best of the last three
    {"馬　連帯", 450},  // horse's top-two rate
    {"騎手連帯", 450},  // jockey's top-two rate
    {"オッズ", 450},    // odds
    {"調教", 450},      // training grade
}});

// The first feature column, the one after the leading columns.
inline constexpr int kFirstFeatureColumn = kLeadingColumnCount;

// The columns up to the fifth feature.
inline constexpr std::span<const ColumnHeader> kIndexFeatureColumns =
    std::span(kFeatureColumns).first<8>();

}  // namespace pelko
