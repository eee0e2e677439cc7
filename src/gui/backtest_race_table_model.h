#pragma once
// The backtest window's レース一覧: one row per race of a report, in the report's order: date,
// venue, race number, race name, field, the pick with its popularity and odds, and bets, hits
// and returned of each kind of the method. Each cell is made from the report's race when it is
// asked for, so a run of many years holds no row of texts besides its report.

#include <QAbstractTableModel>
#include <vector>

#include "backtest/race_outcome.h"

namespace pelko {

class BacktestRaceTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The text shown, the value it sorts by (TextTableModel::kSortRole: a number, or the
    // race name's text) and the alignment (numbers right).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Shows `races`, which must outlive what is shown; nullptr shows none.
    void set_races(const std::vector<RaceOutcome>* races);

private:
    const std::vector<RaceOutcome>* m_races = nullptr;
};

}  // namespace pelko
