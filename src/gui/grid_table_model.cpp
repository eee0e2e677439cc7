/*
 * Presents a core Grid to Qt views as a table. Cell contents and colours are read live from the
 * grid, but the row count, column count and revision are cached. After the grid changes, sync must
 * be called. It resets the model when the size differs, marks every cell changed when only the
 * revision differs, and otherwise emits nothing.
 */
#include "gui/grid_table_model.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include "common/numeric_value.h"

namespace pelko {

namespace {

QColor to_qcolor(Colour colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace

GridTableModel::GridTableModel(const Grid& grid, QObject* parent)
    : QAbstractTableModel(parent),
      m_grid(&grid),
      m_revision(grid.revision()),
      m_rows(grid.rows()),
      m_cols(grid.cols()) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_rows;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

bool GridTableModel::is_fixed(int row, int col) const {
    return row < m_grid->fixed_rows() || col < m_grid->fixed_cols();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !checkIndex(index)) return {};
    const int row = index.row();
    const int col = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(m_grid->text(row, col));
        case Qt::BackgroundRole:
            // A colour set on the cell wins. Without one, fixed cells take the palette's button
            // colour, and other cells return nothing so the delegate uses the view's base colour.
            if (auto back = m_grid->back(row, col)) return QBrush(to_qcolor(*back));
            // Fixed cells are drawn like buttons, as the grid control draws them.
            if (is_fixed(row, col)) return QGuiApplication::palette().brush(QPalette::Button);
            return {};
        case Qt::ForegroundRole:
            if (auto fore = m_grid->fore(row, col)) return QBrush(to_qcolor(*fore));
            if (is_fixed(row, col)) return QGuiApplication::palette().brush(QPalette::ButtonText);
            return {};
        case Qt::TextAlignmentRole:
            // Header cells are centred whatever they hold.
            if (is_fixed(row, col)) return int(Qt::AlignCenter);
            // Numbers to the right, other texts to the left, as the grid control aligns them.
            if (is_number_text(m_grid->text(row, col))) {
                return int(Qt::AlignRight | Qt::AlignVCenter);
            }
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !checkIndex(index)) return Qt::NoItemFlags;
    // Fixed cells are neither enabled nor selectable, so they take no selection for a copy.
    if (is_fixed(index.row(), index.column())) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool GridTableModel::sync() {
    // Size is compared first. The reset also stores the new revision, so the next sync with no
    // further change returns false.
    if (m_grid->rows() != m_rows || m_grid->cols() != m_cols) {
        beginResetModel();
        m_rows = m_grid->rows();
        m_cols = m_grid->cols();
        m_revision = m_grid->revision();
        endResetModel();
        return true;
    }
    if (m_grid->revision() == m_revision) return false;
    m_revision = m_grid->revision();
    // The revision does not say which cells changed, so the whole table is marked. The guard
    // avoids building an invalid range when the grid has no rows or columns.
    if (m_rows > 0 && m_cols > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
    return true;
}

}  // namespace pelko
