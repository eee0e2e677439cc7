#pragma once
// CSV as spreadsheets read it: fields quoted only when they must be, lines ended by "\n".

#include <ostream>
#include <string>
#include <string_view>

namespace pelko {

class Grid;

// The field as written in a CSV line: quoted, with quotes doubled, when it holds a comma,
// a quote or a line break.
std::string csv_field(std::string_view text);

// Every row of the grid, fixed rows included, as one CSV line each.
void write_grid_csv(std::ostream& out, const Grid& grid);

}  // namespace pelko
