#pragma once
// Where a captured window lands on a printed page: the orientation its shape asks for and the
// rectangle that fills the printable area with the picture's aspect ratio kept.

#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

namespace pelko {

// Landscape when the picture is wider than high; a square one prints portrait.
QPageLayout::Orientation picture_orientation(QSizeF picture);

// The rectangle at the origin of the printable area, in its units, that fills its width or,
// for a picture relatively higher than the area, its height, with the picture's ratio kept.
// Empty when either size is empty.
QRectF fit_to_printable(QSizeF picture, QSizeF printable);

}  // namespace pelko
