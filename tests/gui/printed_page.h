#pragma once
// What the print tests read back from a printed PDF page: the page rendered by pdftoppm, where
// ink lies on it, and how far a region of it differs from the picture that was printed.

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

namespace pelko::test {

// Page 1 of `pdf` at `dpi`, rendered with poppler's pdftoppm; a null image when it fails.
inline QImage render_pdf_page(const QString& pdf, int dpi) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QTemporaryDir out;
    if (pdftoppm.isEmpty() || !out.isValid()) return {};
    const QString prefix = out.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, prefix});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel that is not near white.
inline QRect ink_bounds(const QImage& page) {
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (qRed(pixel) < 200 || qGreen(pixel) < 200 || qBlue(pixel) < 200) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Mean absolute difference per channel (0 to 255) between `region` of `page` and `picture`
// scaled to the region's size.
inline double mean_difference(const QImage& page, const QRect& region, const QImage& picture) {
    const QImage expected =
        picture.scaled(region.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x) {
            const QRgb a = page.pixel(region.x() + x, region.y() + y);
            const QRgb b = expected.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
        }
    }
    return sum / (3.0 * region.width() * region.height());
}

// The printable area of a PDF page in `orientation`, in points from the page's corner, as a
// PDF printer lays it out by default.
inline QRectF printable_points(QPageLayout::Orientation orientation) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(orientation);
    return printer.pageLayout().paintRect(QPageLayout::Point);
}

}  // namespace pelko::test
