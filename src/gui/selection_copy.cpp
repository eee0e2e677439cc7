/*
 * Turns a view's selected cells into tab-separated text and binds Ctrl+C to put that text on the
 * clipboard. An event filter, owned by the view, catches the copy key sequence and calls
 * selection_as_text. That function gathers the selected indexes into a map keyed by shown row and
 * shown column. The text therefore follows the order the headers show, not the order in which the
 * cells were selected.
 */
#include "gui/selection_copy.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStringList>
#include <QTableView>
#include <map>

namespace pelko {

namespace {

class SelectionCopy : public QObject {
public:
    // The filter is parented to the view, so it is deleted together with it.
    explicit SelectionCopy(QAbstractItemView* view) : QObject(view), m_view(view) {}

protected:
    // Returning true for both event types keeps the view from handling Ctrl+C itself. Every other
    // event passes through untouched.
    bool eventFilter(QObject*, QEvent* event) override {
        const bool copy =
            (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy);
        if (!copy) return false;
        event->accept();
        // The override only claims the keys from window shortcuts; the press copies.
        if (event->type() == QEvent::KeyPress) {
            // An empty selection gives empty text, and the clipboard keeps what it already held.
            if (const QString text = selection_as_text(*m_view); !text.isEmpty()) {
                QGuiApplication::clipboard()->setText(text);
            }
        }
        return true;
    }

private:
    QAbstractItemView* m_view;
};

QString cell_text(const QModelIndex& index) {
    QString text = index.data(Qt::DisplayRole).toString();
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Names are stored blank-padded to their field's width.
    qsizetype end = text.size();
    // Both trailing ASCII blanks and ideographic spaces (U+3000) are trimmed, so "ABC  " becomes
    // "ABC". Leading blanks stay.
    while (end > 0 && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QChar(0x3000))) {
        --end;
    }
    text.truncate(end);
    return text;
}

// Where a row and a column are shown: a table's headers may show them in another order
// (a sorted table's rows are its proxy's, already in the order shown).
int shown_row(const QAbstractItemView& view, int row) {
    const auto* table = qobject_cast<const QTableView*>(&view);
    return table ? table->verticalHeader()->visualIndex(row) : row;
}

int shown_column(const QAbstractItemView& view, int column) {
    const auto* table = qobject_cast<const QTableView*>(&view);
    return table ? table->horizontalHeader()->visualIndex(column) : column;
}

}  // namespace

QString selection_as_text(const QAbstractItemView& view) {
    const QItemSelectionModel* selection = view.selectionModel();
    if (!selection) return {};
    const auto* table = qobject_cast<const QTableView*>(&view);
    // std::map keeps its keys sorted, so rows come out top to bottom as shown and cells come out
    // left to right, whatever order selectedIndexes returns.
    std::map<int, std::map<int, QString>> rows;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        // Hidden rows and hidden columns of a table are skipped even when they are selected.
        if (table && (table->isRowHidden(index.row()) || table->isColumnHidden(index.column()))) {
            continue;
        }
        rows[shown_row(view, index.row())][shown_column(view, index.column())] = cell_text(index);
    }
    QString text;
    for (const auto& [row, cells] : rows) {
        QStringList line;
        for (const auto& [column, cell] : cells) line << cell;
        // Every row ends with a newline, the last row included.
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void enable_selection_copy(QAbstractItemView* view) {
    view->installEventFilter(new SelectionCopy(view));
}

}  // namespace pelko
