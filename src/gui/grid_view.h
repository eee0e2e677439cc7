#pragma once
// A grid of a window (MSFlexGrid): a table view over one core Grid, sized in twips and drawn
// in the grids' font, with no headers of its own (the Grid's fixed cells are its headers).
// Its context menu saves the grid as a CSV file; Ctrl+C copies the selected cells as text.

#include <QTableView>

#include "gui/grid_table_model.h"

class QAction;

namespace pelko {

class GridView : public QTableView {
    Q_OBJECT

public:
    GridView(const Grid& grid, const QString& name, QWidget* parent = nullptr);

    const Grid& grid() const { return m_model.grid(); }

    // Brings texts, colours, widths, heights and visibility up to the Grid.
    void sync();

    // The context menu's command: asks for a file ("<grid name>.csv" offered) and writes
    // every row of the grid, fixed ones included, as CSV.
    QAction* save_csv_action() const { return m_save_csv; }

    // The size that shows every cell without scrolling.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void apply_sizes();

    GridTableModel m_model;
    QAction* m_save_csv;
};

}  // namespace pelko
