#pragma once
// Writing a cell value into a grid cell as the cell shows it.

#include "common/cell_value.h"
#include "common/grid.h"

namespace pelko {

// grid.set_text(row, col, value.text()), copying a held text straight into the cell.
inline bool set_cell_text(Grid& grid, int row, int col, const CellValue& value) {
    if (const std::string* text = value.held_text()) return grid.set_text(row, col, *text);
    return grid.set_text(row, col, value.text());
}

}  // namespace pelko
