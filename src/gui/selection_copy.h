#pragma once
// Copy of a table's selected cells as tab-separated text (Ctrl+C), for a paste into a
// spreadsheet: one line for each row that holds a selected cell, in the order the rows are
// shown, with that row's selected cells in the order the columns are shown.

#include <QObject>
#include <QString>

class QAbstractItemView;

namespace pelko {

// The selected cells' display texts, tabs between the cells of a row and a newline after
// each row; no empty cell stands in for one that is not selected. A cell loses its trailing
// blanks, and a tab or a line break inside it becomes a blank. Empty without a selection.
QString selection_as_text(const QAbstractItemView& view);

// Lets Ctrl+C of `view` put its selection on the clipboard (instead of the current cell
// only), whatever else listens to the view's keys. Without a selection the clipboard is
// left as it is.
void enable_selection_copy(QAbstractItemView* view);

}  // namespace pelko
