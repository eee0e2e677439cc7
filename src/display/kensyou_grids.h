#pragma once
// The 22 grids of the prediction window (kensyou, caption 予想) and the points controls
// beside the prediction grid; grid_catalogue.h gives their designed sizes.

#include <array>
#include <string>

#include "common/grid.h"

namespace pelko {

inline constexpr int kGridCount = 22;

// Label12 (the number of bets), the up-down control bound to it and Label13 "点予想".
struct PointsControls {
    std::string Label12 = "18";
    bool Label12_visible = false;
    bool UpDown2_visible = false;
    bool Label13_visible = false;
};

class KensyouGrids {
    // First, so the named references below bind to constructed grids.
    std::array<Grid, kGridCount> m_grids;

public:
    KensyouGrids();

    // MSFlexGrid1 .. MSFlexGrid22 by number; n outside 1..22 is a programming error.
    Grid& grid(int n) { return m_grids[static_cast<std::size_t>(n - 1)]; }
    const Grid& grid(int n) const { return m_grids[static_cast<std::size_t>(n - 1)]; }

    Grid& MSFlexGrid1 = grid(1);
    Grid& MSFlexGrid2 = grid(2);
    Grid& MSFlexGrid3 = grid(3);
    Grid& MSFlexGrid4 = grid(4);
    Grid& MSFlexGrid5 = grid(5);
    Grid& MSFlexGrid6 = grid(6);
    Grid& MSFlexGrid7 = grid(7);
    Grid& MSFlexGrid8 = grid(8);
    Grid& MSFlexGrid9 = grid(9);
    Grid& MSFlexGrid10 = grid(10);
    Grid& MSFlexGrid11 = grid(11);
    Grid& MSFlexGrid12 = grid(12);
    Grid& MSFlexGrid13 = grid(13);
    Grid& MSFlexGrid14 = grid(14);
    Grid& MSFlexGrid15 = grid(15);
    Grid& MSFlexGrid16 = grid(16);
    Grid& MSFlexGrid17 = grid(17);
    Grid& MSFlexGrid18 = grid(18);
    Grid& MSFlexGrid19 = grid(19);
    Grid& MSFlexGrid20 = grid(20);
    Grid& MSFlexGrid21 = grid(21);
    Grid& MSFlexGrid22 = grid(22);

    PointsControls points;

    KensyouGrids(const KensyouGrids&) = delete;
    KensyouGrids& operator=(const KensyouGrids&) = delete;
};

}  // namespace pelko
