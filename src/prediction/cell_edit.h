#pragma once
// Editing of the index grid MSFlexGrid3 (grid_edit): an edit box laid over the current cell.

#include <string>
#include <string_view>

#include "common/grid.h"

namespace pelko {

// The double click starts an edit as if this key had been pressed.
inline constexpr int kDoubleClickKey = 32;

// The text the edit box starts with: the cell's text for key codes 0 to 32 (the blank
// and control keys, and a double click), otherwise the typed character alone (UTF-8).
std::string start_cell_edit(int key_code, std::string_view typed, std::string_view cell_text);

// True when the user may edit the cell: not in the header row or the horse-number column.
bool is_editable_cell(const Grid& grid, int row, int col);

// Writes the edit box's text into the cell when the box was open and the cell editable.
bool commit_cell_edit(Grid& grid, int row, int col, std::string text);

}  // namespace pelko
