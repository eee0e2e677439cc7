/*
 * Gives a desktop window its close keys and places it over the window it belongs to; the two
 * functions share no state and may be called in either order.
 */
#include "gui/desktop_window.h"

#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace pelko {

void close_with_keys(QWidget* window) {
    // Esc and Ctrl+W come first, and a platform Close binding is added only when not already
    // listed, so no key gets two shortcuts in one window.
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!keys.contains(key)) keys << key;
    }
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window);
        // The keys act wherever focus is inside this window, but not from other windows.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
}

void centre_over(QWidget* window, const QWidget* over) {
    if (!over) return;
    const QWidget* top = over->window();
    QRect frame = window->frameGeometry();
    frame.moveCenter(top->frameGeometry().center());
    if (const QScreen* screen = top->screen()) {
        const QRect room = screen->availableGeometry();
        // The max guards a frame wider than the screen: with room 0..1919 and width 2000, the
        // upper bound is -80, so the left edge goes to 0.
        frame.moveLeft(std::clamp(frame.left(), room.left(),
                                  std::max(room.left(), room.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), room.top(),
                                 std::max(room.top(), room.bottom() - frame.height() + 1)));
    }
    window->move(frame.topLeft());
}

}  // namespace pelko
