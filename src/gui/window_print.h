#pragma once
// Printing a window as the screen shows it: the capture of its client area into a picture and
// the print of that picture scaled to the page. Nothing is rendered afresh for the printer.

#include <QPixmap>

class QPainter;
class QPrinter;
class QWidget;

namespace pelko {

// The picture of the client area of `form`: its inside, without frame or title bar.
QPixmap capture_client(QWidget& form);

// The rectangle `left`, `top`, `width` × `height` (pixels) of `window`: of its client area when
// `client`, otherwise of the whole window with its frame, as the screen shows it. The pixmap
// owns its pixels, so no separate picture object has to be made from a bitmap.
QPixmap capture_window(QWidget& window, bool client, int left, int top, int width, int height);

// Turns `printer` to the picture's orientation, starts the document on `painter` and draws
// `picture` at the page origin, filling the printable width or height with its aspect ratio
// kept. The caller ends the document. False when the document could not be started.
bool print_picture_to_fit_page(QPrinter& printer, QPainter& painter, const QPixmap& picture);

// The whole document: the page above, then the end that sends it out. False when it could not
// be started or finished (for a PDF, when the file could not be written).
bool print_page(QPrinter& printer, const QPixmap& picture);

}  // namespace pelko
