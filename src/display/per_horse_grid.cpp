/*
 * Writes a header row and the runner rows of a per-horse grid from column lists. The header sets
 * text and width column by column; the runner rows read row r of each source table.
 */
#include "display/per_horse_grid.h"

#include <string>

#include "common/display_mask.h"
#include "common/grid_cell_text.h"

namespace pelko {

void write_header_row(Grid& grid, std::span<const ColumnHeader> columns) {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        grid.set_text(0, c, std::string(columns[c].text));
        grid.set_col_width(c, columns[c].width);
    }
    grid.set_row_height(0, kHeaderRowHeight);
}

void write_runner_rows(Grid& grid, std::span<const ColumnSource> columns) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            // Each table is indexed by runner row 1 to 18; rows without a horse are written from
            // whatever their table holds.
            const CellValue& value = (*columns[c].table)[r];
            // With an empty mask the cell text comes from set_cell_text; otherwise format_mask
            // prints the value.
            if (columns[c].mask.empty()) {
                set_cell_text(grid, r, c, value);
            } else {
                grid.set_text(r, c, format_mask(value, columns[c].mask));
            }
        }
    }
}

}  // namespace pelko
