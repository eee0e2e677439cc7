/*
 * Decides the edit box's starting text, and lets a commit write only into the grid's non-fixed
 * cells.
 */
#include "prediction/cell_edit.h"

namespace pelko {

std::string start_cell_edit(int key_code, std::string_view typed, std::string_view cell_text) {
    if (key_code >= 0 && key_code <= 32) return std::string(cell_text);
    return std::string(typed);
}

bool is_editable_cell(const Grid& grid, int row, int col) {
    return row >= grid.fixed_rows() && col >= grid.fixed_cols() && row < grid.rows() &&
           col < grid.cols();
}

bool commit_cell_edit(Grid& grid, int row, int col, std::string text) {
    // A fixed or out-of-range cell returns false without calling set_text.
    return is_editable_cell(grid, row, col) && grid.set_text(row, col, std::move(text));
}

}  // namespace pelko
