#pragma once
// Waiting for a window of the benchmarks to be on the screen.

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace pelko::bench {

// Waits until the window is on the screen and has painted once.
inline void wait_until_shown(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    window.repaint();
    QCoreApplication::processEvents();
}

}  // namespace pelko::bench
