#pragma once
// A grid of a window (MSFlexGrid): a table view over one core Grid, sized in twips and drawn
// in the grids' font, with no headers of its own (the Grid's fixed cells are its headers).
// Its context menu saves the grid as a CSV file; Ctrl+C copies the selected cells as text.
// The grid's fonts are wider than the ones its twips were designed for, so the view widens
// every column of a grid by one common factor until each text it has shown fits its cell;
// the factor only grows, so the grids do not jump from race to race.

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

    // The factor the columns are widened by (1 while every text fits the designed twips).
    double widening() const { return m_widening; }

    // The pixels a column needs to show `text` in a row `row_height` pixels high, as the
    // cell delegate draws it (a row of two lines wraps its text).
    int needed_width(const QString& text, int row_height) const;

private:
    void apply_sizes();
    // Raises the widening to what the grid's texts need; true when it grew.
    bool fit_texts();

    GridTableModel m_model;
    QAction* m_save_csv;
    double m_widening = 1.0;
};

}  // namespace pelko
