#pragma once
// The colours by which the grids mark ranks and deviation values. The component score
// grids and the prediction grid use different text colours on red, so each has its own.

#include <optional>

#include "common/colour.h"
#include "common/grid.h"

namespace pelko {

struct CellColours {
    Colour back;
    Colour fore;
};

// Sets the background and text colour of one cell (out of range: nothing).
inline void apply_colours(Grid& grid, int row, int col, const CellColours& colours) {
    grid.set_colours(row, col, colours.back, colours.fore);
}

// Ranks 1 to 4 in the component score grids (black text on red); other ranks: none.
std::optional<CellColours> score_rank_colours(double rank);

// Ranks 1 to 4 in the prediction grid and the grids marked from it (white text on red).
std::optional<CellColours> prediction_rank_colours(double rank);

// Deviation values of the component scores and totals: bands at 70, 65 and 60.
CellColours score_deviation_colours(double value);

}  // namespace pelko
