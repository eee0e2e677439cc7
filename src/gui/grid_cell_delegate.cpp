#include "gui/grid_cell_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace pelko {

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QVariant back = index.data(Qt::BackgroundRole);
    const QVariant fore = index.data(Qt::ForegroundRole);
    const QBrush background =
        back.canConvert<QBrush>() ? back.value<QBrush>() : option.palette.brush(QPalette::Base);
    const QColor text_colour = fore.canConvert<QBrush>() ? fore.value<QBrush>().color()
                                                         : option.palette.color(QPalette::Text);
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();

    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, background);
    // A selected cell keeps its rank or hit colour under a light veil and a frame, so the
    // results stay readable while cells are chosen for a copy.
    if (option.state & QStyle::State_Selected) {
        QColor veil = option.palette.color(QPalette::Highlight);
        veil.setAlpha(56);
        painter->fillRect(option.rect, veil);
        painter->setPen(option.palette.color(QPalette::Highlight));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    // Most cells of a grid are empty until a race is shown.
    if (const QString text = index.data().toString(); !text.isEmpty()) {
        // The view's painter already holds the grid's font; setting it again for each cell
        // would look the font up again for each.
        if (painter->font() != option.font) painter->setFont(option.font);
        painter->setPen(text_colour);
        const QRect text_rect = option.rect.adjusted(kGridTextMargin, 0, -kGridTextMargin, 0);
        const bool two_lines = grid_cell_wraps(option.rect.height(), line_height(option.font));
        painter->drawText(text_rect, alignment | (two_lines ? Qt::TextWordWrap : 0), text);
    }
    painter->restore();

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect.adjusted(1, 1, -1, -1);
        focus.backgroundColor = background.color();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

int GridCellDelegate::line_height(const QFont& font) const {
    if (m_line_height < 0 || font != m_measured_font) {
        m_measured_font = font;
        m_line_height = QFontMetrics(font).height();
    }
    return m_line_height;
}

}  // namespace pelko
