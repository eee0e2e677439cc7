// Window print: the page layout of a captured picture, the capture of a window's client area,
// and the page a PDF printer receives (orientation, place, size and pixels of the image).

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/page_fit.h"
#include "gui/window_print.h"
#include "gui_fixture.h"
#include "printed_page.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// A window painted in four quadrants, so a rotated or mirrored print shows.
class Quadrants : public QWidget {
public:
    // Order is top-left, top-right, bottom-left, bottom-right; the tests index quadrants by this
    // number.
    static inline const QColor kColours[4] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::black};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Halves round down, and the right and bottom quadrants take the rest. A 241-pixel width
        // paints 120 on the left and 121 on the right, so no pixel is left unpainted.
        const int w = width() / 2;
        const int h = height() / 2;
        painter.fillRect(0, 0, w, h, kColours[0]);
        painter.fillRect(w, 0, width() - w, h, kColours[1]);
        painter.fillRect(0, h, w, height() - h, kColours[2]);
        painter.fillRect(w, h, width() - w, height() - h, kColours[3]);
    }
};

// Compares the red, green and blue channels separately; alpha is ignored.
bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString rect_text(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

}  // namespace

class WindowPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepare_test_application(); }

    // Columns: picture size, printable size, expected orientation, expected fitted size. In "wide
    // fills the width", 800x400 (ratio 2) into 1000x700 (ratio 1.43) is limited by width: 1000 by
    // 1000/2 = 500. In "slightly wide", 800x700 (ratio 1.14) is limited by height: 700 by 700*1.14
    // = 800. An empty picture fits to 0x0.
    void page_layout_data() {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("printable");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSizeF>("target");
        const int landscape = QPageLayout::Landscape;
        const int portrait = QPageLayout::Portrait;
        QTest::newRow("wide fills the width")
            << QSizeF(800, 400) << QSizeF(1000, 700) << landscape << QSizeF(1000, 500);
        QTest::newRow("slightly wide fills the height")
            << QSizeF(800, 700) << QSizeF(1000, 700) << landscape << QSizeF(800, 700);
        QTest::newRow("square is portrait")
            << QSizeF(300, 300) << QSizeF(700, 1000) << portrait << QSizeF(700, 700);
        QTest::newRow("tall fills the height")
            << QSizeF(200, 500) << QSizeF(700, 1000) << portrait << QSizeF(400, 1000);
        QTest::newRow("same ratio fills both")
            << QSizeF(70, 100) << QSizeF(700, 1000) << portrait << QSizeF(700, 1000);
        QTest::newRow("empty picture")
            << QSizeF(0, 0) << QSizeF(700, 1000) << portrait << QSizeF(0, 0);
    }

    void page_layout() {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, printable);
        QFETCH(int, orientation);
        QFETCH(QSizeF, target);
        // Orientation comes from the picture alone: wider than high is landscape, and square is
        // portrait.
        QCOMPARE(int(picture_orientation(picture)), orientation);
        const QRectF rect = fit_to_printable(picture, printable);
        // The fitted rect starts at the printable area's corner; it is not centred.
        QCOMPARE(rect.topLeft(), QPointF(0, 0));
        QCOMPARE(rect.size(), target);
    }

    void capture_takes_the_client_area_and_the_screen_shows_the_same() {
        Quadrants window;
        window.resize(240, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The quadrants split at (120, 80), so (10,10) lies in the top-left quadrant and (230,150)
        // in the bottom-right.
        const QImage client = capture_client(window).toImage();
        QCOMPARE(client.size(), QSize(240, 160));
        QCOMPARE(client.pixelColor(10, 10), Quadrants::kColours[0]);
        QCOMPARE(client.pixelColor(230, 150), Quadrants::kColours[3]);

        // The 40x40 part starts at (100,60) and straddles the centre (120,80). Its (5,5) is window
        // (105,65), top-left; its (35,35) is window (135,95), bottom-right.
        const QImage part = capture_window(window, true, 100, 60, 40, 40).toImage();
        QCOMPARE(part.size(), QSize(40, 40));
        QCOMPARE(part.pixelColor(5, 5), Quadrants::kColours[0]);
        QCOMPARE(part.pixelColor(35, 35), Quadrants::kColours[3]);

        // The whole window comes from the screen; here it has no frame around it.
        const QImage whole = capture_window(window, false, 0, 0, 240, 160).toImage();
        QCOMPARE(whole.size(), QSize(240, 160));
        // Checks the two quadrants the client capture did not, so every colour is seen.
        QCOMPARE(whole.pixelColor(230, 10), Quadrants::kColours[1]);
        QCOMPARE(whole.pixelColor(10, 150), Quadrants::kColours[2]);
    }

    // `fills_width` says whether the printed image spans the printable width (true) or its height
    // (false). "slightly wider" prints landscape, but at a ratio of 300/280 ≈ 1.07 its height
    // limits it.
    void printed_page_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("fills_width");
        QTest::newRow("wider than high") << QSize(400, 200) << int(QPageLayout::Landscape) << true;
        QTest::newRow("square") << QSize(300, 300) << int(QPageLayout::Portrait) << true;
        QTest::newRow("higher than wide") << QSize(200, 500) << int(QPageLayout::Portrait) << false;
        QTest::newRow("slightly wider") << QSize(300, 280) << int(QPageLayout::Landscape) << false;
    }

    void printed_page() {
        QFETCH(QSize, window);
        QFETCH(int, orientation);
        QFETCH(bool, fills_width);
        Quadrants form;
        form.resize(window);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPixmap picture = capture_client(form);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        // The PDF goes into a temporary folder, which is removed when `dir` goes out of scope.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(print_page(printer, picture));

        // At 72 dots per inch a pixel of the page is a point.
        const QImage page = test::render_pdf_page(pdf, 72);
        QVERIFY2(!page.isNull(), "pdftoppm (poppler-utils) renders the printed page");
        const QRectF printable =
            test::printable_points(static_cast<QPageLayout::Orientation>(orientation));
        // The orientation is read back from the rendered page's shape.
        QCOMPARE(page.width() > page.height(), orientation == QPageLayout::Landscape);

        // For 400x200 (ratio 2, fills width), the expected size is the printable width by half of
        // it.
        const double ratio = double(window.width()) / window.height();
        const QSizeF size = fills_width ? QSizeF(printable.width(), printable.width() / ratio)
                                        : QSizeF(printable.height() * ratio, printable.height());
        // toRect rounds to whole pixels, so each edge check below allows one pixel.
        const QRect expected = QRectF(printable.topLeft(), size).toRect();
        const QRect ink = test::ink_bounds(page);
        QVERIFY2(std::abs(ink.left() - expected.left()) <= 1 &&
                     std::abs(ink.top() - expected.top()) <= 1 &&
                     std::abs(ink.right() - expected.right()) <= 1 &&
                     std::abs(ink.bottom() - expected.bottom()) <= 1,
                 qPrintable(QStringLiteral("image at %1, expected %2")
                                .arg(rect_text(ink), rect_text(expected))));

        // The quadrants land where they were, within what JPEG compression changes.
        const QPoint centres[4] = {
            {expected.left() + expected.width() / 4, expected.top() + expected.height() / 4},
            {expected.right() - expected.width() / 4, expected.top() + expected.height() / 4},
            {expected.left() + expected.width() / 4, expected.bottom() - expected.height() / 4},
            {expected.right() - expected.width() / 4, expected.bottom() - expected.height() / 4},
        };
        // Each centre sits a quarter of the image in from its edges, the middle of quadrant i, in
        // kColours order. The 24-per-channel tolerance absorbs compression noise.
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(near(page.pixelColor(centres[i]), Quadrants::kColours[i], 24),
                     qPrintable(QStringLiteral("quadrant %1").arg(i)));
        }
    }
};

PELKO_WINDOW_TEST(WindowPrintTest)
#include "test_window_print.moc"
