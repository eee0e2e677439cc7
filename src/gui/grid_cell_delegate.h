#pragma once
// Paints a grid cell as the grid control does: its background and text colours, the text
// clipped at the cell's edge rather than shortened with an ellipsis, narrow margins, and
// words wrapped onto the next line where the row is high enough.

#include <QStyledItemDelegate>

namespace pelko {

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace pelko
