#include "display/kensyou_grids.h"

namespace pelko {

namespace {

struct DesignedSize {
    int rows;
    int cols;
    int fixed_cols;
};

// Rows and columns as designed, fixed ones included; every grid has one fixed header row.
constexpr std::array<DesignedSize, kGridCount> kDesignedSizes{{
    {19, 8, 1}, {19, 7, 1},  {19, 12, 1}, {19, 12, 1}, {19, 10, 1}, {19, 10, 1},
    {4, 10, 1}, {13, 10, 1}, {19, 11, 1}, {19, 2, 1},  {19, 2, 1},  {19, 7, 1},
    {19, 2, 1}, {4, 3, 0},   {19, 9, 1},  {4, 3, 0},   {19, 2, 1},  {4, 3, 0},
    {3, 2, 1},  {6, 2, 0},   {4, 2, 0},   {19, 2, 0},
}};

}  // namespace

KensyouGrids::KensyouGrids() {
    for (std::size_t i = 0; i < m_grids.size(); ++i) {
        const auto& size = kDesignedSizes[i];
        m_grids[i] = Grid(size.rows, size.cols, 1, size.fixed_cols);
    }
}

}  // namespace pelko
