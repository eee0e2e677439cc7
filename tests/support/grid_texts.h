#pragma once
// The texts of one grid row, left to right: what grid tests compare whole.

#include <string>
#include <vector>

#include "common/grid.h"

namespace pelko::test {

inline std::vector<std::string> row_texts(const Grid& grid, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < grid.cols(); ++c) texts.push_back(grid.text(row, c));
    return texts;
}

}  // namespace pelko::test
