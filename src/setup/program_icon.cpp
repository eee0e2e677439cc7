/*
 * Paints the program icon into a transparent pixmap: a green rounded square with 馬 centred in
 * white bold gothic.
 */
#include "setup/program_icon.h"

#include <QFont>
#include <QPainter>

namespace pelko {

QPixmap program_icon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1b, 0x6b, 0x3a));
    // The corner radius is a sixth of the side, e.g. 8 for 48 pixels.
    const qreal radius = size / 6.0;
    painter.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);

    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    // Integer arithmetic: 48 gives 32-pixel glyphs, 32 gives 21.
    font.setPixelSize(size * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("馬"));
    return pixmap;
}

}  // namespace pelko
