#pragma once
// Paints a grid cell as the grid control does: its background and text colours, the text
// clipped at the cell's edge rather than shortened with an ellipsis, narrow margins, and
// words wrapped onto the next line where the row is high enough.

#include <QFont>
#include <QStyledItemDelegate>

namespace pelko {

// Pixels between a cell's edge and its text, on the left and on the right.
inline constexpr int kGridTextMargin = 2;

// Whether a cell `cell_height` pixels high wraps its text: only a cell tall enough for two
// lines (the header rows) does; a name in a one-line row is cut at the edge rather than
// pushed onto a line that cannot be seen.
inline bool grid_cell_wraps(int cell_height, int line_height) {
    return cell_height >= 2 * line_height;
}

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // The height of a line of `font`. A grid paints hundreds of cells in one font; measuring
    // it anew for each cell took longer than drawing the cell.
    int line_height(const QFont& font) const;

    mutable QFont m_measured_font;
    mutable int m_line_height = -1;
};

}  // namespace pelko
