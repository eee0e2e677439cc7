#include "gui/window_print.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

#include "gui/page_fit.h"

namespace pelko {

QPixmap capture_client(QWidget& form) {
    return capture_window(form, true, 0, 0, form.width(), form.height());
}

QPixmap capture_window(QWidget& window, bool client, int left, int top, int width, int height) {
    if (client) return window.grab(QRect(left, top, width, height));
    // The frame belongs to the window system: only the screen holds its pixels. A child
    // widget has no frame of its own, so its whole window is its own rectangle.
    QWidget* top_level = window.window();
    QScreen* screen = top_level->screen();
    if (screen == nullptr) return {};
    const QPoint origin =
        window.isWindow() ? window.frameGeometry().topLeft() : window.mapToGlobal(QPoint(0, 0));
    const QPoint screen_origin = origin - screen->geometry().topLeft();
    return screen->grabWindow(0, screen_origin.x() + left, screen_origin.y() + top, width, height);
}

bool print_picture_to_fit_page(QPrinter& printer, QPainter& painter, const QPixmap& picture) {
    printer.setPageOrientation(picture_orientation(picture.size()));
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the corner of the printable area, its unit the device pixel.
    const QSizeF printable(printer.width(), printer.height());
    painter.drawPixmap(fit_to_printable(picture.size(), printable), picture,
                       QRectF(picture.rect()));
    return true;
}

bool print_page(QPrinter& printer, const QPixmap& picture) {
    QPainter painter;
    if (!print_picture_to_fit_page(printer, painter, picture)) return false;
    return painter.end();
}

}  // namespace pelko
