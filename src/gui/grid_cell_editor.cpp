/*
 * Edits grid cells through one line edit laid over the current cell. One event filter watches the
 * view, its viewport and the box. Printable keys and input-method words on the view open the box,
 * and a double click on the viewport opens it too. Enter, Up, Down, the view regaining focus, or a
 * change of current cell write the text back through commit_cell_edit, then sync the view and emit
 * committed. Escape hides the box without writing.
 */
#include "gui/grid_cell_editor.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "gui/grid_view.h"
#include "prediction/cell_edit.h"

namespace pelko {

GridCellEditor::GridCellEditor(Grid& grid, GridView* view, QWidget* box_parent)
    : QObject(view), m_grid(grid), m_view(view), m_txtEdit(new QLineEdit(box_parent)) {
    m_txtEdit->setObjectName(QStringLiteral("txtEdit"));
    m_txtEdit->setFrame(false);
    m_txtEdit->setFont(view->font());
    m_txtEdit->hide();
    // Without this attribute the view receives no input-method events, so Japanese input could
    // never open the box.
    m_view->setAttribute(Qt::WA_InputMethodEnabled);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    m_txtEdit->installEventFilter(this);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                // The current cell has already moved by this point, so the open box is written
                // into the cell it was opened on.
                if (previous.isValid()) commit_to(previous.row(), previous.column());
            });
    // The grid control starts on the first cell that is not fixed.
    // Current without being selected: a selection is the user's, for a copy.
    m_view->selectionModel()->setCurrentIndex(
        m_view->model()->index(grid.fixed_rows(), grid.fixed_cols()),
        QItemSelectionModel::NoUpdate);
}

void GridCellEditor::start_edit(int key_code, const QString& typed) {
    const QModelIndex current = m_view->currentIndex();
    // Fixed cells, and cells that is_editable_cell refuses, open nothing.
    if (!current.isValid() || !is_editable_cell(m_grid, current.row(), current.column())) return;
    const std::string cell = m_grid.text(current.row(), current.column());
    m_txtEdit->setText(
        QString::fromStdString(start_cell_edit(key_code, typed.toStdString(), cell)));
    // The caret goes after the first character, or after a word the input method gave.
    m_txtEdit->setCursorPosition(key_code < 0 ? m_txtEdit->text().size() : 1);
    const QRect cell_rect = m_view->visualRect(current);
    QWidget* parent = m_txtEdit->parentWidget();
    // visualRect is in viewport coordinates, so it is mapped into the box's parent to cover the
    // cell exactly.
    m_txtEdit->setGeometry(
        QRect(m_view->viewport()->mapTo(parent, cell_rect.topLeft()), cell_rect.size()));
    m_txtEdit->show();
    m_txtEdit->raise();
    m_txtEdit->setFocus();
}

void GridCellEditor::commit() {
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid()) commit_to(current.row(), current.column());
}

void GridCellEditor::commit_to(int row, int col) {
    // Returns at once when the box is hidden, so the focus, current-change and key paths may all
    // call it; only the first call writes the cell.
    if (!m_txtEdit->isVisible()) return;
    commit_cell_edit(m_grid, row, col, m_txtEdit->text().toStdString());
    m_txtEdit->hide();
    m_view->sync();
    emit committed();
}

void GridCellEditor::move_current(int rows) {
    const QModelIndex current = m_view->currentIndex();
    const int row = current.row() + rows;
    // A move past the last row or into the fixed rows is ignored, and the current cell stays where
    // it is.
    if (row < m_grid.fixed_rows() || row >= m_grid.rows()) return;
    m_view->setCurrentIndex(current.sibling(row, current.column()));
}

bool GridCellEditor::grid_key(QKeyEvent* event) {
    const QString text = event->text();
    // Ctrl+C copies the selection; it is no character typed into the cell.
    if (event->matches(QKeySequence::Copy)) return false;
    // Tab and Backtab pass through to the view for navigation instead of being typed.
    if (text.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        return false;
    }
    // Codes up to 32, meaning control characters and space, always start an edit. Above 32, only
    // printable characters do, so a non-printing character such as U+007F returns false and the
    // view handles the key.
    const char16_t k = text.at(0).unicode();
    // Control characters start an edit of the cell's text; Delete and the like type nothing.
    if (k > 32 && !text.at(0).isPrint()) return false;
    start_edit(k, text);
    return true;
}

bool GridCellEditor::box_key(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Focus goes back to the view first. Its FocusIn already commits, and the commit()
            // after it then finds the box hidden.
            m_view->setFocus();
            commit();
            return true;
        case Qt::Key_Escape:
            m_txtEdit->hide();
            m_view->setFocus();
            QCoreApplication::processEvents();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            m_view->setFocus();
            commit();
            QCoreApplication::processEvents();
            // The move comes after the commit, so the text lands in the row where it was typed.
            move_current(event->key() == Qt::Key_Up ? -1 : 1);
            return true;
        default:
            return false;
    }
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtEdit) {
        return event->type() == QEvent::KeyPress && box_key(static_cast<QKeyEvent*>(event));
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            return watched == m_view && grid_key(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod: {
            // Japanese input arrives as words, not as key presses.
            const auto* input = static_cast<QInputMethodEvent*>(event);
            // Only committed text opens the box; text still being composed is left to the input
            // method.
            if (watched != m_view || input->commitString().isEmpty()) return false;
            start_edit(-1, input->commitString());
            return true;
        }
        case QEvent::FocusIn:
            // Regaining focus, for example after a click outside the box, writes any open box into
            // the current cell.
            if (watched == m_view) commit();
            return false;
        case QEvent::MouseButtonDblClick:
            if (watched != m_view->viewport()) return false;
            // The double-click code tells start_cell_edit to begin from the cell's own text.
            start_edit(kDoubleClickKey, {});
            return true;
        default:
            return false;
    }
}

}  // namespace pelko
