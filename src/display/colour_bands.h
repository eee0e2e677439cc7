#pragma once
// Colour bands of the per-horse grids: a cell's background and text colour by the number
// at the start of its text (a cell that is not a number counts as 0).

#include "common/grid.h"

namespace pelko {

// Thresholds T1 > T2 > T3: red from T1, blue from T2, yellow from T3, white below.
struct ColourBands {
    double t1;
    double t2;
    double t3;
};

inline constexpr ColourBands kIndexBands{95, 90, 85};
inline constexpr ColourBands kDeviationBands{65, 60, 55};

// Colours cell (row, col) by its current text.
void colour_band_cell(Grid& grid, int row, int col, ColourBands bands);

// Colours rows 1 to 18 of columns first_col..last_col, column by column.
void colour_band_columns(Grid& grid, int first_col, int last_col, ColourBands bands);

}  // namespace pelko
