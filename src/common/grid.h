#pragma once
// The grid model: the cells, colours, sizes and visibility of one grid of a window.
// Later steps read texts and colours back from grids, so this is part of the
// computation, not only of the display.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/colour.h"

namespace pelko {

class Grid {
public:
    Grid() = default;
    Grid(int rows, int cols, int fixed_rows = 1, int fixed_cols = 1);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixed_rows() const { return m_fixed_rows; }
    int fixed_cols() const { return m_fixed_cols; }

    // Changes the size; cells inside both sizes keep text and colours.
    void resize(int rows, int cols);

    // Cell access. Out of range, a read gives "" / nullopt and a write changes nothing
    // and returns false (the grid control would raise an error that callers skip).
    const std::string& text(int row, int col) const {
        const Cell* c = cell(row, col);
        return c != nullptr ? c->text : kNoText;
    }
    // Copies into the cell's own buffer, so rewriting a cell rarely allocates.
    bool set_text(int row, int col, std::string_view text);
    std::optional<Colour> back(int row, int col) const;
    std::optional<Colour> fore(int row, int col) const;
    bool set_back(int row, int col, Colour colour) {
        Cell* c = cell(row, col);
        if (c == nullptr) return false;
        c->back = colour;
        ++m_revision;
        return true;
    }
    bool set_fore(int row, int col, Colour colour) {
        Cell* c = cell(row, col);
        if (c == nullptr) return false;
        c->fore = colour;
        ++m_revision;
        return true;
    }
    // Both colours of a cell, as set_back then set_fore, with one look-up.
    bool set_colours(int row, int col, Colour back, Colour fore) {
        Cell* c = cell(row, col);
        if (c == nullptr) return false;
        c->back = back;
        c->fore = fore;
        ++m_revision;
        return true;
    }

    // Widths and heights in twips; nullopt while the designed default applies.
    std::optional<int> col_width(int col) const;
    std::optional<int> row_height(int row) const;
    bool set_col_width(int col, int twips);
    bool set_row_height(int row, int twips);

    bool visible() const { return m_visible; }
    void set_visible(bool visible);

    // The grid's own clear operation: every cell, fixed and non-fixed, loses its text
    // and colours; sizes, widths and heights stay.
    void clear();

    // Counts changes to cells, sizes and visibility, so a view knows when to repaint.
    std::uint64_t revision() const { return m_revision; }

private:
    struct Cell {
        std::string text;
        std::optional<Colour> back;
        std::optional<Colour> fore;
    };
    // A negative index turns into a large unsigned one: two comparisons instead of four.
    bool in_range(int row, int col) const {
        return unsigned(row) < unsigned(m_rows) && unsigned(col) < unsigned(m_cols);
    }
    Cell* cell(int row, int col) {
        return in_range(row, col)
                   ? &m_cells[std::size_t(row) * std::size_t(m_cols) + std::size_t(col)]
                   : nullptr;
    }
    const Cell* cell(int row, int col) const {
        return in_range(row, col)
                   ? &m_cells[std::size_t(row) * std::size_t(m_cols) + std::size_t(col)]
                   : nullptr;
    }

    static const std::string kNoText;  // what a cell out of range reads

    int m_rows = 0;
    int m_cols = 0;
    int m_fixed_rows = 1;
    int m_fixed_cols = 1;
    std::vector<Cell> m_cells;  // row-major
    std::vector<std::optional<int>> m_col_widths;
    std::vector<std::optional<int>> m_row_heights;
    bool m_visible = true;
    std::uint64_t m_revision = 0;
};

}  // namespace pelko
