#pragma once
// The header and fill procedures shared by the per-horse grids (hyouji_grid, "grid
// display"): row 0 is the header, rows 1 to 18 are the runner rows of the working set.

#include <span>
#include <string_view>

#include "common/display_mask.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

inline constexpr int kHeaderRowHeight = 600;  // twips

struct ColumnHeader {
    std::string_view text;
    int width;  // twips
};

// Where a column's cells come from: a working-set or analysis table, printed through a
// display mask, or as held when the mask is empty.
struct ColumnSource {
    const RunnerTable* table;
    DisplayMask mask;
};

// The empty mask of a column shown as held.
inline constexpr DisplayMask kAsHeld{};

// Writes the header texts and column widths in column order, then the header row height.
void write_header_row(Grid& grid, std::span<const ColumnHeader> columns);

// Writes rows 1 to 18, each column in order, whether or not a horse is in the row.
void write_runner_rows(Grid& grid, std::span<const ColumnSource> columns);

}  // namespace pelko
