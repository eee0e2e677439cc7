#pragma once
// Copy of a table's selected cells as tab-separated text (Ctrl+C), for a paste into a
// spreadsheet: the rows and columns the selection spans, a cell outside it left empty.

#include <QObject>
#include <QString>

class QAbstractItemView;

namespace pelko {

// The selected cells' display texts, tabs between columns and a newline after each row;
// a tab or a line break inside a cell becomes a blank. Empty without a selection.
QString selection_as_text(const QAbstractItemView& view);

// Lets Ctrl+C of `view` put its selection on the clipboard (instead of the current cell
// only), whatever else listens to the view's keys.
void enable_selection_copy(QAbstractItemView* view);

}  // namespace pelko
