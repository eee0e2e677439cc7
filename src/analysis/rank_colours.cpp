/*
 * Maps ranks and deviation values to cell colours; the rank functions give nothing beyond rank 4,
 * and the deviation one always picks a band.
 */
#include "analysis/rank_colours.h"

#include <array>

namespace pelko {

std::optional<CellColours> score_rank_colours(double rank) {
    // Ranks are compared exactly, so a fractional rank such as 1.5 gets no colours.
    if (rank == 1) return CellColours{colours::red, colours::black};
    if (rank == 2) return CellColours{colours::blue, colours::white};
    if (rank == 3) return CellColours{colours::yellow, colours::black};
    if (rank == 4) return CellColours{colours::green, colours::black};
    return std::nullopt;
}

std::optional<CellColours> prediction_rank_colours(double rank) {
    // Only rank 1 differs from score_rank_colours: white text instead of black.
    if (rank == 1) return CellColours{colours::red, colours::white};
    if (rank == 2) return CellColours{colours::blue, colours::white};
    if (rank == 3) return CellColours{colours::yellow, colours::black};
    if (rank == 4) return CellColours{colours::green, colours::black};
    return std::nullopt;
}

CellColours score_deviation_colours(double value) {
    // The band chosen by selection rather than by branches: deviation values scatter
    // around the thresholds, so branches on them are mispredicted often.
    static constexpr std::array<CellColours, 4> kBands{{{colours::white, colours::black},
                                                        {colours::yellow, colours::black},
                                                        {colours::blue, colours::white},
                                                        {colours::red, colours::black}}};
    // Each later test overrides the earlier one: 64.9 gives band 1 (yellow), 65 band 2 (blue), 72
    // band 3 (red), and anything below 60 band 0 (white).
    int band = value >= 60 ? 1 : 0;
    band = value >= 65 ? 2 : band;
    band = value >= 70 ? 3 : band;
    return kBands[std::size_t(band)];
}

}  // namespace pelko
