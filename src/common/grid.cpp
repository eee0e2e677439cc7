/*
 * Implements the Grid model's changes. Each successful change to cells, sizes, widths, heights or
 * visibility bumps m_revision so a view can tell when to repaint. Out-of-range writes change
 * nothing and leave the revision as it was.
 */
#include "common/grid.h"

#include <algorithm>

namespace pelko {

Grid::Grid(int rows, int cols, int fixed_rows, int fixed_cols)
    : m_fixed_rows(std::max(fixed_rows, 0)), m_fixed_cols(std::max(fixed_cols, 0)) {
    resize(rows, cols);
    // resize bumped the revision while building the grid, so a new grid starts at revision 0.
    m_revision = 0;
}

void Grid::resize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    // An unchanged size returns without touching cells or the revision.
    if (rows == m_rows && cols == m_cols) return;
    // Cells are moved into a fresh row-major vector because a change of column count shifts every
    // index; going from 3 to 5 columns, cell (1,2) moves from index 5 to index 7.
    std::vector<Cell> cells(std::size_t(rows) * std::size_t(cols));
    int keep_rows = std::min(rows, m_rows);
    int keep_cols = std::min(cols, m_cols);
    for (int r = 0; r < keep_rows; ++r) {
        for (int c = 0; c < keep_cols; ++c) {
            cells[std::size_t(r) * std::size_t(cols) + std::size_t(c)] =
                std::move(m_cells[std::size_t(r) * std::size_t(m_cols) + std::size_t(c)]);
        }
    }
    m_cells = std::move(cells);
    m_rows = rows;
    m_cols = cols;
    // Surviving columns and rows keep their widths and heights; new ones start as nullopt, the
    // designed default.
    m_col_widths.resize(std::size_t(cols));
    m_row_heights.resize(std::size_t(rows));
    ++m_revision;
}

const std::string Grid::kNoText;

bool Grid::set_text(int row, int col, std::string_view text) {
    Cell* c = cell(row, col);
    if (c == nullptr) return false;
    // A cell written again with the text it holds (the prediction grid is written twice)
    // is only compared; a cell emptied before differs at once by its length.
    if (c->text.size() != text.size() || c->text != text) c->text.assign(text);
    // The revision rises even when the text was already equal.
    ++m_revision;
    return true;
}

std::optional<Colour> Grid::back(int row, int col) const {
    const Cell* c = cell(row, col);
    return c != nullptr ? c->back : std::nullopt;
}

std::optional<Colour> Grid::fore(int row, int col) const {
    const Cell* c = cell(row, col);
    return c != nullptr ? c->fore : std::nullopt;
}

std::optional<int> Grid::col_width(int col) const {
    if (col < 0 || col >= m_cols) return std::nullopt;
    return m_col_widths[std::size_t(col)];
}

std::optional<int> Grid::row_height(int row) const {
    if (row < 0 || row >= m_rows) return std::nullopt;
    return m_row_heights[std::size_t(row)];
}

bool Grid::set_col_width(int col, int twips) {
    if (col < 0 || col >= m_cols) return false;
    m_col_widths[std::size_t(col)] = twips;
    ++m_revision;
    return true;
}

bool Grid::set_row_height(int row, int twips) {
    if (row < 0 || row >= m_rows) return false;
    m_row_heights[std::size_t(row)] = twips;
    ++m_revision;
    return true;
}

void Grid::set_visible(bool visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    ++m_revision;
}

void Grid::clear() {
    for (Cell& c : m_cells) {
        c.text.clear();
        c.back.reset();
        c.fore.reset();
    }
    ++m_revision;
}

}  // namespace pelko
