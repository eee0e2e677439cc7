/*
 * Clears, hides and shows groups of the 22 grids by number, and switches the three points controls
 * together with the analysis grids. The full clear and hide cover every grid. The analysis clear
 * leaves MSFlexGrid1, 2, 3 and 12 filled, while the analysis hide also hides MSFlexGrid3.
 * kFirstShown and kLastShown together name each of the 22 grids exactly once.
 */
#include "display/grid_clear.h"

#include <initializer_list>

namespace pelko {

namespace {

constexpr std::initializer_list<int> kAnalysisGrids = {4,  5,  6,  7,  8,  9,  10, 11, 13,
                                                       14, 15, 16, 17, 18, 19, 20, 21, 22};
constexpr std::initializer_list<int> kFirstShown = {1, 2, 3, 4, 6, 12, 13, 14, 16, 18, 20, 21};
constexpr std::initializer_list<int> kLastShown = {5, 7, 8, 9, 10, 11, 15, 17, 19, 22};

// Label12, UpDown2 and Label13 always change visibility together.
void set_points_visible(PointsControls& points, bool visible) {
    points.Label12_visible = visible;
    points.UpDown2_visible = visible;
    points.Label13_visible = visible;
}

}  // namespace

void clear_all_grids(KensyouGrids& grids) {
    for (int n = 1; n <= kGridCount; ++n) grids.grid(n).clear();
}

void hide_all_grids(KensyouGrids& grids) {
    for (int n = 1; n <= kGridCount; ++n) grids.grid(n).set_visible(false);
    set_points_visible(grids.points, false);
}

void clear_analysis_grids(KensyouGrids& grids) {
    for (int n : kAnalysisGrids) grids.grid(n).clear();
}

void hide_analysis_grids(KensyouGrids& grids) {
    // Hidden but not cleared, so the input grid, edits included, keeps its content through a
    // re-analysis.
    grids.MSFlexGrid3.set_visible(false);
    for (int n : kAnalysisGrids) grids.grid(n).set_visible(false);
    set_points_visible(grids.points, false);
}

void show_data_grids(KensyouGrids& grids) {
    // Grids 4, 6 and 13 to 21 in this list are analysis grids too, so showing the data can show
    // analysis grids.
    for (int n : kFirstShown) grids.grid(n).set_visible(true);
}

void show_analysis_grids(KensyouGrids& grids) {
    for (int n : kLastShown) grids.grid(n).set_visible(true);
    set_points_visible(grids.points, true);
}

}  // namespace pelko
