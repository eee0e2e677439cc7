/*
 * Gives each grid its catalogue size: designed rows and columns, one fixed row and its fixed
 * columns.
 */
#include "display/kensyou_grids.h"

#include "display/grid_catalogue.h"

namespace pelko {

KensyouGrids::KensyouGrids() {
    for (const GridEntry& entry : grid_catalogue()) {
        grid(entry.id) = Grid(entry.rows, entry.cols, 1, entry.fixed_cols);
    }
}

}  // namespace pelko
