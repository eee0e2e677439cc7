#pragma once
// The grids that the principal component analysis reads and writes, at their designed
// sizes, filled from a table of deviation values.

#include <string>
#include <vector>

#include "analysis/principal_components.h"
#include "common/grid.h"

namespace pelko::testing {

struct PcaGrids {
    Grid MSFlexGrid4{19, 12};
    Grid MSFlexGrid6{19, 10};
    Grid MSFlexGrid7{4, 10};
    Grid MSFlexGrid8{13, 10};
    Grid MSFlexGrid9{19, 11};

    // Row r + 1 gets horse number r + 1 and the texts of rows[r] in columns 1, 2, ...
    explicit PcaGrids(const std::vector<std::vector<std::string>>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int row = int(r) + 1;
            MSFlexGrid4.set_text(row, 0, std::to_string(row));
            MSFlexGrid6.set_text(row, 0, std::to_string(row));
            for (std::size_t j = 0; j < rows[r].size(); ++j) {
                MSFlexGrid6.set_text(row, int(j) + 1, rows[r][j]);
            }
        }
    }

    void run() {
        principal_components(MSFlexGrid4, MSFlexGrid6, MSFlexGrid7, MSFlexGrid8, MSFlexGrid9);
    }

    // Texts of rows first..last of one column.
    static std::vector<std::string> column(const Grid& grid, int col, int first, int last) {
        std::vector<std::string> texts;
        for (int r = first; r <= last; ++r) texts.push_back(grid.text(r, col));
        return texts;
    }
    static std::vector<std::string> row(const Grid& grid, int r, int first, int last) {
        std::vector<std::string> texts;
        for (int c = first; c <= last; ++c) texts.push_back(grid.text(r, c));
        return texts;
    }
};

}  // namespace pelko::testing
