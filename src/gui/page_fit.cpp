/*
 * Places a captured picture on a page: picture_orientation picks landscape only for a picture
 * wider than high, and fit_to_printable scales it at the origin to the full printable width or
 * height with its ratio kept.
 */
#include "gui/page_fit.h"

namespace pelko {

QPageLayout::Orientation picture_orientation(QSizeF picture) {
    return picture.height() < picture.width() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QRectF fit_to_printable(QSizeF picture, QSizeF printable) {
    if (picture.isEmpty() || printable.isEmpty()) return {};
    const double picture_ratio = picture.width() / picture.height();
    const double printable_ratio = printable.width() / printable.height();
    // E.g. a 400×300 picture (ratio 1.33) on a 180×270 area (0.67) fills the width: 180×135.
    if (picture_ratio >= printable_ratio) {
        return {0.0, 0.0, printable.width(), printable.width() / picture_ratio};
    }
    return {0.0, 0.0, printable.height() * picture_ratio, printable.height()};
}

}  // namespace pelko
