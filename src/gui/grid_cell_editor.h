#pragma once
// Editing of the index grid MSFlexGrid3 (grid_edit): a borderless edit box, txtEdit, laid
// over the current cell. A typed character starts it with that character, a double click
// with the cell's text; Enter, Up and Down write it into the cell, Escape drops it.

#include <QObject>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace pelko {

class Grid;
class GridView;

class GridCellEditor : public QObject {
    Q_OBJECT

public:
    // `grid` is the core grid that `view` shows; the edit box is a child of `box_parent`.
    GridCellEditor(Grid& grid, GridView* view, QWidget* box_parent);

    QLineEdit* txtEdit() const { return m_txtEdit; }

    // start_cell_edit: opens the box over the current cell.
    void start_edit(int key_code, const QString& typed);
    // Writes the box's text into the current cell and hides the box, when it is open.
    void commit();

signals:
    // A cell took the box's text.
    void committed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool grid_key(QKeyEvent* event);
    bool box_key(QKeyEvent* event);
    void commit_to(int row, int col);
    void move_current(int rows);

    Grid& m_grid;
    GridView* m_view;
    QLineEdit* m_txtEdit;
};

}  // namespace pelko
