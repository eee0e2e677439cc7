#include "display/colour_bands.h"

#include "common/colour.h"
#include "common/numeric_value.h"
#include "race/race_working_set.h"

namespace pelko {

void colour_band_cell(Grid& grid, int row, int col, ColourBands bands) {
    const double v = numeric_value(grid.text(row, col));
    Colour back = colours::white;
    Colour fore = colours::black;
    if (v >= bands.t1) {
        back = colours::red;
        fore = colours::white;
    } else if (v >= bands.t2) {
        back = colours::blue;
        fore = colours::white;
    } else if (v >= bands.t3) {
        back = colours::yellow;
    }
    grid.set_colours(row, col, back, fore);
}

void colour_band_columns(Grid& grid, int first_col, int last_col, ColourBands bands) {
    for (int col = first_col; col <= last_col; ++col) {
        for (int row = 1; row <= kMaxRunners; ++row) colour_band_cell(grid, row, col, bands);
    }
}

}  // namespace pelko
