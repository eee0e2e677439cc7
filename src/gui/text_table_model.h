#pragma once
// A read-only table of texts for the backtest window's tabs, sortable by any column: each
// cell has the text it shows and the value it sorts by (a number sorts as one).

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <vector>

class QTableView;

namespace pelko {

struct TableCell {
    QString text;
    QVariant sort;        // a number sorts numerically and is aligned right; else the text is used
    bool marked = false;  // shown bold on the highlight colour (a figure past its mark)
};

struct TableContent {
    QStringList headers;
    std::vector<std::vector<TableCell>> rows;
};

// A number shown as `text`, sorting by `value`.
TableCell number_cell(const QString& text, double value);
TableCell text_cell(const QString& text);

class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The role that holds the value a column sorts by.
    static constexpr int kSortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void set_content(TableContent content);
    const TableContent& content() const { return m_content; }

private:
    TableContent m_content;
};

// Shows `model` in `view` through a proxy that sorts by kSortRole when a header is clicked;
// the rows keep the model's order until then.
void show_sortable(QTableView* view, QAbstractItemModel* model);

}  // namespace pelko
