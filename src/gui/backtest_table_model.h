#pragma once
// The backtest window's table: one row per kind of the method and per baseline, with the
// texts the view-model formats. Baseline rows are drawn in grey, so the method's stand out.

#include <QAbstractTableModel>
#include <vector>

#include "gui/backtest_view_model.h"

namespace pelko {

class BacktestTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void set_rows(std::vector<BacktestRow> rows);

private:
    std::vector<BacktestRow> m_rows;
};

}  // namespace pelko
