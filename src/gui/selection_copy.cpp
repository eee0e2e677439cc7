#include "gui/selection_copy.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStringList>
#include <map>

namespace pelko {

namespace {

class SelectionCopy : public QObject {
public:
    explicit SelectionCopy(QAbstractItemView* view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool copy =
            (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy);
        if (!copy) return false;
        event->accept();
        // The override only claims the keys from window shortcuts; the press copies.
        if (event->type() == QEvent::KeyPress) {
            QGuiApplication::clipboard()->setText(selection_as_text(*m_view));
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
    return text;
}

}  // namespace

QString selection_as_text(const QAbstractItemView& view) {
    const QItemSelectionModel* selection = view.selectionModel();
    if (!selection) return {};
    const QModelIndexList indexes = selection->selectedIndexes();
    if (indexes.isEmpty()) return {};
    int left = indexes.front().column(), right = left;
    std::map<int, std::map<int, QString>> rows;
    for (const QModelIndex& index : indexes) {
        left = std::min(left, index.column());
        right = std::max(right, index.column());
        rows[index.row()][index.column()] = cell_text(index);
    }
    QString text;
    for (const auto& [row, cells] : rows) {
        QStringList line;
        for (int col = left; col <= right; ++col) {
            const auto cell = cells.find(col);
            line << (cell == cells.end() ? QString() : cell->second);
        }
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void enable_selection_copy(QAbstractItemView* view) {
    view->installEventFilter(new SelectionCopy(view));
}

}  // namespace pelko
