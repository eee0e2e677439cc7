/*
 * Base of the setup windows: sets the dialog flags, fixes the size and centres the window on its
 * first show, turns every cancel into a confirmation and makes the buttons.
 */
#include "setup/setup_window.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include "setup/cancel_confirmation.h"

namespace pelko {

// With CustomizeWindowHint and only WindowTitleHint, the title bar has no close, minimise or
// maximise button.
SetupWindow::SetupWindow(const QString& object_name, const QString& caption)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(object_name);
    setWindowTitle(caption);
}

void SetupWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_centred) return;
    m_centred = true;
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // A window not yet on a screen falls back to the primary one; with no screen at all it is not
    // moved.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void SetupWindow::reject() {
    if (confirm_cancel(this)) emit cancelled();
}

QPushButton* SetupWindow::make_button(const QString& name, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Not auto-default, so Enter only triggers a button made default explicitly.
    button->setAutoDefault(false);
    button->setMinimumWidth(96);
    return button;
}

}  // namespace pelko
