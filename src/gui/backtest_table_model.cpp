/*
 * Serves BacktestTableModel's rows to Qt views. Row and column counts come from the stored rows
 * and the column enum. Each cell's text, sort value and header title come from BacktestViewModel's
 * static formatters, so this model only picks the role, the alignment and the grey of baseline
 * rows. set_rows replaces the whole vector inside a model reset.
 */
#include "gui/backtest_table_model.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include "gui/text_table_model.h"

namespace pelko {

int BacktestTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children, so views never descend into a row.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BacktestTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(BacktestColumn::count);
}

QVariant BacktestTableModel::data(const QModelIndex& index, int role) const {
    // IndexIsValid also checks row and column against the counts, so indexing m_rows below stays
    // in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const BacktestRow& row = m_rows[std::size_t(index.row())];
    const auto column = BacktestColumn(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return BacktestViewModel::cell_text(row, column);
        case Qt::TextAlignmentRole:
            // Only the caption column is left-aligned; every other column holds a number or "-".
            return column == BacktestColumn::kind ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                  : int(Qt::AlignRight | Qt::AlignVCenter);
        case TextTableModel::kSortRole:
            return BacktestViewModel::sort_value(row, column);
        case Qt::ForegroundRole:
            // The brush is read from the application palette on each call, so a palette change
            // shows at the next repaint without a reset.
            if (row.baseline) return QGuiApplication::palette().brush(QPalette::PlaceholderText);
            return {};
        default:
            return {};
    }
}

QVariant BacktestTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers, other roles and sections outside the enum fall back to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= int(BacktestColumn::count)) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return BacktestViewModel::column_title(BacktestColumn(section));
}

void BacktestTableModel::set_rows(std::vector<BacktestRow> rows) {
    // Between begin and end the views drop every index they hold, so no view reads a row of the
    // replaced vector.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

}  // namespace pelko
