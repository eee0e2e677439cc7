// The table model and view over a core Grid, and the up-down control's stepping.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "gui/grid_table_model.h"
#include "gui/grid_view.h"
#include "gui/twips.h"
#include "gui/up_down.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

// Each slot builds its own Grid and widget, so nothing carries over between slots. Every check
// first changes the Grid and then calls sync(), because sync() is how the model and view pick up
// those changes.
class GridWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepare_test_application(); }

    void model_shows_texts_colours_and_fixed_cells() {
        // The Grid has four rows and three columns, with one fixed row and one fixed column, as
        // the NoItemFlags checks on (0,1) and (1,0) below confirm.
        Grid grid(4, 3, 1, 1);
        GridTableModel model(grid);
        // The tester is attached before any change, so it checks every signal that sync() emits
        // against rowCount, columnCount and data.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.set_text(0, 1, "馬名");
        grid.set_text(1, 1, "12.5");
        grid.set_text(1, 2, "ハヤテ");
        grid.set_back(2, 2, colours::red);
        grid.set_fore(2, 2, colours::white);
        model.sync();

        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("馬名"));
        QCOMPARE(model.data(model.index(2, 2), Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 0, 0));
        QCOMPARE(model.data(model.index(2, 2), Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(255, 255, 255));
        // A cell never coloured has no colour of its own; a fixed one is drawn like a button.
        QVERIFY(!model.data(model.index(1, 2), Qt::BackgroundRole).isValid());
        QCOMPARE(model.data(model.index(0, 2), Qt::BackgroundRole).value<QBrush>(),
                 QGuiApplication::palette().brush(QPalette::Button));
        // Text that reads as a number ("12.5") is expected to be right-aligned. Other text ("ハヤテ")
        // is left-aligned. Both are centred vertically.
        QCOMPARE(model.data(model.index(1, 1), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(model.data(model.index(1, 2), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
        // Fixed cells (row 0 or column 0 here) carry no flags at all, while an ordinary cell is
        // enabled.
        QCOMPARE(model.flags(model.index(0, 1)), Qt::NoItemFlags);
        QCOMPARE(model.flags(model.index(1, 0)), Qt::NoItemFlags);
        QVERIFY(model.flags(model.index(1, 1)) & Qt::ItemIsEnabled);
    }

    void sync_reports_changes_once() {
        Grid grid(3, 2);
        GridTableModel model(grid);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        // Nothing has changed since construction, so sync() reports false and emits nothing.
        QVERIFY(!model.sync());
        // A text that is set and then cleared before one sync still counts as a change, and it is
        // reported with exactly one dataChanged.
        grid.set_text(1, 1, "7");
        grid.clear();
        QVERIFY(model.sync());
        QCOMPARE(changed.count(), 1);
        QVERIFY(!model.sync());
        // A resize changes the shape of the Grid. The model reports it as a reset, and its counts
        // then follow the new 5 × 4 size.
        grid.resize(5, 4);
        QVERIFY(model.sync());
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.columnCount(), 4);
    }

    void view_follows_sizes_in_twips_and_visibility() {
        Grid grid(19, 3);
        GridView view(grid, QStringLiteral("MSFlexGrid13"));
        view.show();
        // Widths and heights are in twips, 1440 to the inch. At 96 dpi, the 270-twip column is 270
        // × 96 / 1440 = 18 pixels.
        grid.set_col_width(0, 270);
        grid.set_col_width(1, 1440);
        grid.set_row_height(0, 600);
        // Visibility is a Grid property as well, and view.sync() applies it together with the
        // sizes.
        grid.set_visible(false);
        view.sync();

        const double dpi_x = view.logicalDpiX();
        QCOMPARE(view.columnWidth(0), twips_to_pixels(270, dpi_x));
        QCOMPARE(view.columnWidth(1), qRound(dpi_x));  // an inch
        // Column 2 was never sized, so it takes kDefaultColumnTwips.
        QCOMPARE(view.columnWidth(2), twips_to_pixels(kDefaultColumnTwips, dpi_x));
        QCOMPARE(view.rowHeight(0), twips_to_pixels(600, view.logicalDpiY()));
        QVERIFY(view.isHidden());
        grid.set_visible(true);
        view.sync();
        QVERIFY(!view.isHidden());
        // The view shows every cell: its size is the columns' and rows' sum.
        int width = 0;
        for (int c = 0; c < 3; ++c) width += view.columnWidth(c);
        // The size hint adds the frame on both sides to the sum of the column widths.
        QCOMPARE(view.sizeHint().width(), width + 2 * view.frameWidth());
    }

    void view_paints_the_cell_colours_and_clips_instead_of_eliding() {
        Grid grid(2, 2, 1, 1);
        grid.set_col_width(1, 270);
        grid.set_text(1, 1, "15");
        grid.set_back(1, 1, colours::blue);
        grid.set_fore(1, 1, colours::white);
        GridView view(grid, QStringLiteral("MSFlexGrid1"));
        // With no current index, only the cell's own colours are drawn on cell (1,1).
        view.setCurrentIndex({});
        view.sync();
        // Sizing the view to its hint keeps cell (1,1) inside the grabbed image.
        view.resize(view.sizeHint());
        const QImage image = view.grab().toImage();
        // visualRect is in viewport coordinates, but grab() images the whole view with its frame
        // and headers. That is why each sampled point goes through mapTo.
        const QRect cell = view.visualRect(view.model()->index(1, 1));
        const QPoint corner = view.viewport()->mapTo(&view, cell.topLeft() + QPoint(2, 2));
        QCOMPARE(image.pixelColor(corner), QColor(0, 0, 255));
        // Both digits fit an 18-pixel column: some white text lies in its right half.
        bool text_right = false;
        // Only the right half of the cell is scanned, one or two pixels inside its edges. A
        // lightness above 200 picks out the white text, because the blue background QColor(0, 0,
        // 255) has a lightness of 127.
        for (int x = cell.center().x() + 1; x < cell.right() - 1; ++x) {
            for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
                const QPoint p = view.viewport()->mapTo(&view, QPoint(x, y));
                if (image.pixelColor(p).lightness() > 200) text_right = true;
            }
        }
        QVERIFY(text_right);
    }

    void up_down_steps_within_its_range() {
        struct Case {
            const char* text;
            int step, minimum, maximum;
            const char* expected;
        };
        // Text that is out of range or unreadable goes to the nearest bound: "99" stepping up in
        // 1999..2010 gives 1999, "" and "abc" give the minimum, and "18" in 1..15 gives 15 in
        // either direction. A step past a bound stops at it, so "2010" + 1 stays "2010".
        const Case cases[] = {
            {"2000", 1, 1999, 2010, "2001"},
            {"2010", 1, 1999, 2010, "2010"},
            {"1999", -1, 1999, 2010, "1999"},
            {"99", 1, 1999, 2010, "1999"},
            {"", -1, 1999, 2010, "1999"},
            {"abc", 1, 1999, 2010, "1999"},
            {"18", -1, 1, 15, "15"},
            {"18", 1, 1, 15, "15"},
            {"1", -1, 1, 15, "1"},
            {"7", 1, 1, 15, "8"},
        };
        for (const Case& c : cases) {
            QCOMPARE(UpDown::stepped(QString::fromLatin1(c.text), c.step, c.minimum, c.maximum),
                     QString::fromLatin1(c.expected));
        }
        // The buttons only signal. step_clicked carries +1 for the up button and -1 for the down
        // button, in the order of the clicks.
        UpDown control(QStringLiteral("UpDown2"), 1, 15);
        QSignalSpy steps(&control, &UpDown::step_clicked);
        QTest::mouseClick(control.up_button(), Qt::LeftButton);
        QTest::mouseClick(control.down_button(), Qt::LeftButton);
        QCOMPARE(steps.count(), 2);
        QCOMPARE(steps.at(0).at(0).toInt(), 1);
        QCOMPARE(steps.at(1).at(0).toInt(), -1);
    }
};

PELKO_WINDOW_TEST(GridWidgetsTest)
#include "test_grid_widgets.moc"
