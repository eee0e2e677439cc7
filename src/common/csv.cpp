/*
 * Turns each grid cell's text into a CSV field and joins the fields row by row, with commas
 * between them and a newline after each row.
 */
#include "common/csv.h"

#include "common/grid.h"

namespace pelko {

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char ch : text) {
        // Each quote is doubled inside the surrounding quotes, so a"b is written as "a""b".
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

void write_grid_csv(std::ostream& out, const Grid& grid) {
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) out << (c ? "," : "") << csv_field(grid.text(r, c));
        out << "\n";
    }
}

}  // namespace pelko
