// Help and keyboard: the user guide in a window of Pelko (F1), the shortcuts of the frame,
// Ctrl+C of a cell selection in the grids as tab-separated text with the result colours still
// showing, and the tab order of the prediction window.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QtTest>
#include <fstream>

#include "gui/data_frame.h"
#include "gui/file_frame.h"
#include "gui/grid_view.h"
#include "gui/help_window.h"
#include "gui/index_input_tab.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/selection_copy.h"
#include "gui/year_frame.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

class HelpAndKeysTest : public QObject {
    Q_OBJECT

private slots:
    // The sample archive is imported once. Every slot then runs on the same imported installation.
    void initTestCase() {
        test::prepare_test_application();
        m_installation.import_samples({"20000108.lzh"});
    }

    // Each slot gets a fresh AppState and main window. The window is started up, shown and made
    // active, so that key clicks reach it.
    void init() {
        m_app = std::make_unique<AppState>(m_installation.app_state());
        m_main = std::make_unique<MainFm>(*m_app);
        m_main->start_up();
        m_main->resize(1400, 900);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }

    // Only the window is destroyed here. The AppState it was built on is replaced in the next
    // init, after the window is already gone.
    void cleanup() { m_main.reset(); }

    // The menu texts carry their mnemonics (&H, &V) as part of the compared text.
    void f1_opens_the_guide_inside_pelko_and_the_help_menu_has_the_version() {
        QCOMPARE(m_main->menu_action("guide")->text(), QStringLiteral("使い方(&H)"));
        QCOMPARE(m_main->menu_action("help_ver")->text(), QStringLiteral("バージョン情報(&V)"));
        QTest::keyClick(m_main.get(), Qt::Key_F1);
        HelpWindow* help = m_main->help_window();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("使い方"));
        // The guide is shown from the local file Pelko.html, and its text must name Pelko.
        QVERIFY(help->browser()->source().toLocalFile().endsWith(QStringLiteral("/Pelko.html")));
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Pelko")));
        // Again: the open window comes forward, no second one.
        m_main->menu_action("guide")->trigger();
        QCOMPARE(m_main->help_window(), help);

        m_main->menu_action("help_ver")->trigger();
        QVERIFY(m_main->frmAbout() && m_main->frmAbout()->isVisible());
    }

    void the_help_window_opens_centred_closes_with_esc_and_ctrl_w_and_fits_its_pictures() {
        // Room on the headless screen (800 × 600) for the help window over the main window.
        m_main->setGeometry(0, 0, 800, 600);
        for (const QKeySequence& keys :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            m_main->show_help();
            HelpWindow* help = m_main->help_window();
            QVERIFY(help && help->isVisible());
            // Centred as far as the headless screen (800 × 600) leaves room.
            const QRect screen = help->screen()->availableGeometry();
            const QPoint offset = help->frameGeometry().center() - m_main->frameGeometry().center();
            // A window wider or taller than the screen cannot be centred on that axis. Otherwise,
            // the centres may differ by at most 4 pixels on each axis.
            QVERIFY(help->frameGeometry().width() > screen.width() || std::abs(offset.x()) <= 4);
            QVERIFY(help->frameGeometry().height() > screen.height() || std::abs(offset.y()) <= 4);
            QVERIFY(help->frameGeometry().left() >= screen.left());
            // The headless platform does not hand activation over by itself.
            QApplication::setActiveWindow(help);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(help));
            QTest::keySequence(help, keys);
            // Closed, and gone: it is deleted on close.
            QTRY_VERIFY2(m_main->help_window() == nullptr, qPrintable(keys.toString()));
        }
        // No picture is wider than the page; each keeps its aspect.
        m_main->show_help();
        HelpWindow* help = m_main->help_window();
        // After the resize, processEvents lets the browser lay out again, so the image widths read
        // below are those for a 700-pixel window.
        help->resize(700, 500);
        QCoreApplication::processEvents();
        const QTextDocument* document = help->browser()->document();
        // The page width is the width of the browser's viewport, not of the whole window.
        const int page = help->browser()->viewport()->width();
        int pictures = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().isImageFormat()) continue;
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                ++pictures;
                QVERIFY2(image.width() <= page, qPrintable(image.name()));
                // Relative picture names are resolved against the guide's source URL to find the
                // file on disk.
                const QImage file(
                    QUrl(image.name()).isRelative()
                        ? help->browser()->source().resolved(QUrl(image.name())).toLocalFile()
                        : QUrl(image.name()).toLocalFile());
                // The aspect check applies only to pictures whose file loads. Both ratios must
                // agree within 0.02, for example 1.60 against 1.61.
                if (!file.isNull()) {
                    QVERIFY(std::abs(image.width() / image.height() -
                                     double(file.width()) / file.height()) < 0.02);
                }
            }
        }
        // At least ten pictures must be found, so the checks above cannot pass without checking
        // anything.
        QVERIFY(pictures >= 10);
    }

    void an_installed_guide_is_found_before_the_build_tree() {
        test::TempDir prefix;
        // This builds an installed layout: a bin folder and share/pelko/help/Pelko.html beside it
        // under the same prefix.
        std::filesystem::create_directories(prefix / "bin");
        std::filesystem::create_directories(prefix / "share/pelko/help");
        std::ofstream(prefix / "share/pelko/help/Pelko.html") << "<p>installed</p>";
        const QString bin = QString::fromStdString((prefix / "bin").string());
        // The guide is looked up from the bin folder. The installed share copy is taken first.
        QCOMPARE(find_help_file(bin, {}),
                 QString::fromStdString((prefix / "share/pelko/help/Pelko.html").string()));
        // Not installed: the guide of the source tree.
        std::filesystem::remove_all(prefix / "share");
        QVERIFY(find_help_file(bin, {}).endsWith(QStringLiteral("docs/help/Pelko.html")));
    }

    void frame_shortcuts() {
        QCOMPARE(m_main->toolbar_action("insatu2")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(m_main->menu_action("syuuryou")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(m_main->menu_action("guide")->shortcut(), QKeySequence(Qt::Key_F1));
    }

    void ctrl_c_copies_a_selection_as_tab_separated_text_with_its_colours_kept() {
        // Running race 3 fills MSFlexGrid15 with a prediction, so there are coloured cells to
        // find.
        run_race(3);
        GridView* view = kensyou()->grid_view(15);
        const Grid& grid = kensyou()->model().grids.MSFlexGrid15;
        QVERIFY(grid.rows() > 3 && grid.cols() > 3);
        // A coloured cell, as drawn before it is selected.
        const auto [row, col] = coloured_cell(grid);
        QVERIFY2(row >= 0, "no coloured cell in MSFlexGrid15");
        // The colour is read before anything is selected, as the reference for the check at the
        // end.
        const QColor before = pixel_in(view, row, col);

        // Two blocks: each row holds its selected cells only, without fillers between them.
        const auto block = [view](int top, int left, int bottom, int right) {
            return QItemSelection(view->model()->index(top, left),
                                  view->model()->index(bottom, right));
        };
        // Fixed cells (the grid's own headers) are not selected, so the blocks avoid them.
        QCOMPARE(grid.fixed_cols(), 1);
        // The selected columns 1 to 4 must be shown, so the blocks cover visible, non-fixed cells.
        for (int c = 1; c <= 4; ++c) QVERIFY(!view->isColumnHidden(c));
        view->selectionModel()->select(block(1, 1, 2, 2), QItemSelectionModel::ClearAndSelect);
        // The second block adds the single cell (3,4) to the first 2 × 2 block without clearing
        // it.
        view->selectionModel()->select(block(3, 4, 3, 4), QItemSelectionModel::Select);
        view->setFocus();
        // Clearing the clipboard first means the result cannot come from an earlier copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        // Trailing spaces of the Grid's text are trimmed, because the copied text is compared
        // without them.
        const auto text = [&grid](int r, int c) {
            QString cell = QString::fromStdString(grid.text(r, c));
            while (cell.endsWith(QLatin1Char(' '))) cell.chop(1);
            return cell;
        };
        // Cells in a row are joined by tabs and every row ends with a newline. Row 3 holds only
        // its one selected cell, with no empty fields for columns 1 to 3.
        const QString expected = text(1, 1) + '\t' + text(1, 2) + '\n' + text(2, 1) + '\t' +
                                 text(2, 2) + '\n' + text(3, 4) + '\n';
        QCOMPARE(QApplication::clipboard()->text(), expected);

        view->selectionModel()->select(view->model()->index(row, col),
                                       QItemSelectionModel::ClearAndSelect);
        // Selected, the cell still shows its own colour rather than the selection's.
        const QColor after = pixel_in(view, row, col);
        const QColor highlight = view->palette().color(QPalette::Highlight);
        // The selected cell must be closer in colour to its own unselected colour than to the
        // palette's Highlight colour.
        QVERIFY2(distance(after, before) < distance(after, highlight),
                 qPrintable(after.name() + " " + before.name() + " " + highlight.name()));
    }

    void ctrl_c_in_the_index_grid_never_starts_a_cell_edit() {
        run_race(3);
        GridView* view = kensyou()->grid_view(3);
        const Grid& grid = kensyou()->model().grids.MSFlexGrid3;
        // txtEdit is the line edit that opens over a cell when an edit starts.
        QLineEdit* box = view->parentWidget()->findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        QVERIFY(box);
        // Tab 0 brings the index grid and its editor forward, so isVisible() on the box reflects
        // only whether an edit started.
        kensyou()->data_frame()->SSTab2()->setCurrentIndex(0);
        // The first non-fixed cell is used, because fixed cells are not selected.
        const QModelIndex cell = view->model()->index(grid.fixed_rows(), grid.fixed_cols());
        view->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!box->isVisible());
        // A single selected cell is copied as its text followed by one newline.
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(grid.text(cell.row(), cell.column())) + '\n');
        // A typed digit still starts the edit.
        QTest::keyClick(view, Qt::Key_5);
        QVERIFY(box->isVisible());
    }

    void tab_goes_year_ok_race_list_ok() {
        KensyouWindow* window = kensyou();
        // The walk starts in the year text field. Each Tab must land on the OK button for the
        // year, then the race list, then the OK button for the race.
        window->year_frame()->Text8()->setFocus();
        QCOMPARE(QApplication::focusWidget(), window->year_frame()->Text8());
        const QList<QWidget*> expected{window->year_frame()->Command1(),
                                       window->file_frame()->List1(),
                                       window->file_frame()->Command5()};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(window->nextInFocusChain() != nullptr, true);
        QWidget* after_ok = window->file_frame()->Command5();
        QWidget* grid = window->grid_view(3);
        // The index tab's grid comes before the controls beside it.
        QWidget* walk = after_ok;
        // steps is shared with the second walk below. Both walks together give up after 100 hops,
        // and the QCOMPAREs then report where they stopped.
        int steps = 0;
        while (walk != grid && steps++ < 50) walk = walk->nextInFocusChain();
        QCOMPARE(walk, grid);
        walk = grid;
        // From the index grid, the focus chain must reach Check1 of the index input tab, which
        // sits beside the grid.
        while (walk != window->data_frame()->index_input()->Check1() && steps++ < 100) {
            walk = walk->nextInFocusChain();
        }
        QCOMPARE(walk, static_cast<QWidget*>(window->data_frame()->index_input()->Check1()));
    }

private:
    KensyouWindow* kensyou() const { return m_main->kensyou(); }

    // Confirms the year, chooses the race in the given row of the list and presses OK. A non-empty
    // Label3 shows that the prediction ran.
    void run_race(int row) {
        QTest::mouseClick(kensyou()->year_frame()->Command1(), Qt::LeftButton);
        kensyou()->file_frame()->List1()->setCurrentRow(row);
        QTest::mouseClick(kensyou()->file_frame()->Command5(), Qt::LeftButton);
        QVERIFY(!kensyou()->model().Label3.empty());
    }

    // Scans the non-fixed cells row by row and returns the first cell whose background is set and
    // is not white. It returns {-1, -1} when there is none.
    static std::pair<int, int> coloured_cell(const Grid& grid) {
        for (int r = grid.fixed_rows(); r < grid.rows(); ++r) {
            for (int c = grid.fixed_cols(); c < grid.cols(); ++c) {
                const auto back = grid.back(r, c);
                if (back && *back != colours::white) return {r, c};
            }
        }
        return {-1, -1};
    }

    // Grabs the view again on each call, so the colour reflects the current selection. The offset
    // (3, 2) keeps the sample off the grid lines.
    static QColor pixel_in(GridView* view, int row, int col) {
        const QRect cell = view->visualRect(view->model()->index(row, col));
        const QImage image = view->grab().toImage();
        return image.pixelColor(view->viewport()->mapTo(view, cell.topLeft() + QPoint(3, 2)));
    }

    // Sums the absolute differences of the red, green and blue channels (0 to 765). For example,
    // red against white gives 0 + 255 + 255 = 510.
    static int distance(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    }

    test::Installation m_installation;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<MainFm> m_main;
};

PELKO_WINDOW_TEST(HelpAndKeysTest)
#include "test_help_and_keys.moc"
