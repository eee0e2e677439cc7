#include "analysis/rank_colours.h"

namespace pelko {

void apply_colours(Grid& grid, int row, int col, const CellColours& colours) {
    grid.set_colours(row, col, colours.back, colours.fore);
}

std::optional<CellColours> score_rank_colours(double rank) {
    if (rank == 1) return CellColours{colours::red, colours::black};
    if (rank == 2) return CellColours{colours::blue, colours::white};
    if (rank == 3) return CellColours{colours::yellow, colours::black};
    if (rank == 4) return CellColours{colours::green, colours::black};
    return std::nullopt;
}

std::optional<CellColours> prediction_rank_colours(double rank) {
    if (rank == 1) return CellColours{colours::red, colours::white};
    if (rank == 2) return CellColours{colours::blue, colours::white};
    if (rank == 3) return CellColours{colours::yellow, colours::black};
    if (rank == 4) return CellColours{colours::green, colours::black};
    return std::nullopt;
}

CellColours score_deviation_colours(double value) {
    if (value >= 70) return {colours::red, colours::black};
    if (value >= 65) return {colours::blue, colours::white};
    if (value >= 60) return {colours::yellow, colours::black};
    return {colours::white, colours::black};
}

}  // namespace pelko
