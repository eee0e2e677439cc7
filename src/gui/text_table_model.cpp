/*
 * Serves rows of TableCell under a list of headers to Qt views, and set_content replaces
 * everything in one model reset. show_sortable wires a view to the model through a
 * QSortFilterProxyModel that sorts by kSortRole, and installs TextCellDelegate, which reads the
 * same cells directly.
 */
#include "gui/text_table_model.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "gui/text_cell_delegate.h"

namespace pelko {

// The double is stored as the sort variant, and that is what makes the cell count as a number for
// alignment and sorting.
TableCell number_cell(const QString& text, double value) { return {text, value}; }

// The text is its own sort value, so the cell sorts as a string.
TableCell text_cell(const QString& text) { return {text, text}; }

int TextTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_content.rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_content.headers.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const auto& row = m_content.rows[std::size_t(index.row())];
    // A row shorter than the headers leaves its trailing cells empty.
    if (index.column() >= int(row.size())) return {};
    const TableCell& cell = row[std::size_t(index.column())];
    const bool number = cell.sort.typeId() == QMetaType::Double;
    switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case kSortRole:
            // A cell with an invalid sort, as in a default TableCell, sorts by its text.
            return cell.sort.isValid() ? cell.sort : QVariant(cell.text);
        case Qt::TextAlignmentRole:
            return number ? int(Qt::AlignRight | Qt::AlignVCenter)
                          : int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            if (!cell.marked) return {};
            {
                QFont font;
                font.setBold(true);
                return font;
            }
        case Qt::BackgroundRole:
            return cell.marked ? QVariant(QApplication::palette().color(QPalette::Highlight))
                               : QVariant();
        case Qt::ForegroundRole:
            return cell.marked ? QVariant(QApplication::palette().color(QPalette::HighlightedText))
                               : QVariant();
        default:
            return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= m_content.headers.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return m_content.headers[section];
}

void TextTableModel::set_content(TableContent content) {
    // The reset makes attached proxies and views drop every row and index at once.
    beginResetModel();
    m_content = std::move(content);
    endResetModel();
}

void show_sortable(QTableView* view, QAbstractItemModel* model) {
    // The view owns the proxy and the delegate; the model's ownership is left to the caller.
    auto* proxy = new QSortFilterProxyModel(view);
    proxy->setSourceModel(model);
    proxy->setSortRole(TextTableModel::kSortRole);
    view->setModel(proxy);
    view->setItemDelegate(new TextCellDelegate(view));
    // No sort column yet: the model's own order until a header is clicked.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

}  // namespace pelko
