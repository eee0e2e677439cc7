#pragma once
// One table model for every grid: shows a core Grid's texts and cell colours. The Grid knows
// nothing of Qt, so the window calls sync() after the core has worked on it.

#include <QAbstractTableModel>
#include <cstdint>

#include "common/grid.h"

namespace pelko {

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridTableModel(const Grid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Fixed cells cannot be made current; the others can, and are edited through the window.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the views what changed since the last call: a reset when the size changed,
    // every cell when anything else did. True when anything changed.
    bool sync();

    const Grid& grid() const { return *m_grid; }
    bool is_fixed(int row, int col) const;

private:
    const Grid* m_grid;
    std::uint64_t m_revision;
    int m_rows;
    int m_cols;
};

}  // namespace pelko
