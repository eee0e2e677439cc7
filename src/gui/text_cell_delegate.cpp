/*
 * Paints a text-table cell itself with a QTextLayout when it can, and hands it to
 * QStyledItemDelegate otherwise. table_cell walks through any proxies to the TextTableModel, and
 * paint then reads that cell's text, sort value and mark directly instead of querying each role.
 * Only a marked cell reads its colours through the index.
 */
#include "gui/text_cell_delegate.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include "gui/text_table_model.h"

namespace pelko {

namespace {

// The cell behind `index`, through any proxies; null for another model's index.
const TableCell* table_cell(QModelIndex index) {
    // Each proxy maps the index one level down, so stacked proxies all reach the source model.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model())) {
        index = proxy->mapToSource(index);
    }
    const auto* model = qobject_cast<const TextTableModel*>(index.model());
    if (model == nullptr || !index.isValid()) return nullptr;
    const auto& rows = model->content().rows;
    // Rows and columns are checked against the content itself, since a row may hold fewer cells
    // than there are headers.
    if (std::size_t(index.row()) >= rows.size()) return nullptr;
    const auto& row = rows[std::size_t(index.row())];
    if (std::size_t(index.column()) >= row.size()) return nullptr;
    return &row[std::size_t(index.column())];
}

}  // namespace

void TextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    constexpr QStyle::State kStyled =
        QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
    // A selected, focused or hovered cell skips the lookup, so the style draws its highlight and
    // focus frame.
    const TableCell* cell = (option.state & kStyled) ? nullptr : table_cell(index);
    // Text with a line break needs more than the single line laid out below, so the style paints
    // it.
    if (cell == nullptr || cell->text.contains(QLatin1Char('\n'))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect text_rect = option.rect.adjusted(margin, 0, -margin, 0);
    QFont font = option.font;
    if (cell->marked) font.setBold(true);

    // The text laid out as the style lays out an item's text: one line as wide as the cell
    // less its margins, aligned within it, its box centred to the whole pixel.
    QTextLayout layout(cell->text, font);
    QTextOption text_option;
    text_option.setWrapMode(QTextOption::ManualWrap);
    text_option.setTextDirection(option.direction);
    // This is the same rule as the model's alignment role: a double sort value aligns right, and
    // anything else aligns left.
    const bool number = cell->sort.typeId() == QMetaType::Double;
    text_option.setAlignment(QStyle::visualAlignment(
        option.direction, (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    layout.setTextOption(text_option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(text_rect.width());
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    // A text wider than its cell is shortened with an ellipsis, as the style does it.
    if (line.isValid() && line.naturalTextWidth() > text_rect.width()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    if (cell->marked) {
        // The model returns a background only for marked cells, so an unmarked cell keeps the
        // view's own background.
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
    }
    if (cell->text.isEmpty()) return;
    // Disabled takes precedence: a disabled cell in an active window still uses the Disabled
    // group.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                               : QPalette::Inactive;
    const QPen old_pen = painter->pen();
    painter->setPen(cell->marked ? index.data(Qt::ForegroundRole).value<QBrush>().color()
                                 : option.palette.color(group, QPalette::Text));
    // Only the box's top is used, for vertical centring. The horizontal position comes from the
    // line's alignment within its full width.
    const QRect box = QStyle::alignedRect(Qt::LayoutDirectionAuto, Qt::AlignVCenter,
                                          layout.boundingRect().size().toSize(), text_rect);
    layout.draw(painter, QPointF(text_rect.x(), box.top()));
    painter->setPen(old_pen);
}

}  // namespace pelko
