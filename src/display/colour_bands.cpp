#include "display/colour_bands.h"

#include <array>

#include "common/colour.h"
#include "common/numeric_value.h"
#include "race/race_working_set.h"

namespace pelko {

namespace {

// The band chosen by selection rather than by branches, in the order of the bands: the
// values scatter around the thresholds, so branches on them are mispredicted often.
inline void colour_by_band(Grid& grid, int row, int col, ColourBands bands) {
    static constexpr std::array<Colour, 4> kBack{colours::white, colours::yellow, colours::blue,
                                                 colours::red};
    static constexpr std::array<Colour, 4> kFore{colours::black, colours::black, colours::white,
                                                 colours::white};
    const double v = numeric_value(grid.text(row, col));
    int band = v >= bands.t3 ? 1 : 0;
    band = v >= bands.t2 ? 2 : band;
    band = v >= bands.t1 ? 3 : band;
    grid.set_colours(row, col, kBack[std::size_t(band)], kFore[std::size_t(band)]);
}

}  // namespace

void colour_band_cell(Grid& grid, int row, int col, ColourBands bands) {
    colour_by_band(grid, row, col, bands);
}

void colour_band_columns(Grid& grid, int first_col, int last_col, ColourBands bands) {
    for (int col = first_col; col <= last_col; ++col) {
        for (int row = 1; row <= kMaxRunners; ++row) colour_by_band(grid, row, col, bands);
    }
}

}  // namespace pelko
