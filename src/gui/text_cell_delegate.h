#pragma once
// Paints a cell of a text table (`TextTableModel`, straight or through a sorting proxy) with
// the painter alone, to the pixel as the style paints it: the marked cell's highlight, the
// text in its colour, font and alignment within the style's margins. The style's item
// painting looked up every role of every cell through the proxy and drew an item panel for
// each, most of the time a table took to paint. A selected, focused or hovered cell, a text
// too wide for its cell, or a cell of another model is left to the style.

#include <QStyledItemDelegate>

namespace pelko {

class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace pelko
