// The runner details window 馬情報: opened by a double-click on the horse number of the index
// grid (elsewhere a double-click still edits) or on a runner row of the prediction grid,
// showing the hand-checked horse 9300066 ゴールドレディ of the sample season (its two races,
// read off the store files by hand); a double-click on a race opens it as the race list does.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "gui/data_frame.h"
#include "gui/file_frame.h"
#include "gui/grid_view.h"
#include "gui/kensyou_window.h"
#include "gui/runner_window.h"
#include "gui/year_frame.h"
#include "gui_fixture.h"
#include "support/unreadable_file.h"
#include "support/window_tests.h"

using namespace pelko;

class RunnerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::prepare_test_application();
        m_installation.import_samples({"20000108.lzh", "20000122.lzh"});
    }

    void init() {
        m_app = std::make_unique<AppState>(m_installation.app_state());
        m_window = std::make_unique<KensyouWindow>(*m_app);
        m_window->resize(1400, 900);
        m_window->show();
        m_window->load();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // 200001080001.dat, the first race of the year: the horse runs from slot 1.
        QTest::mouseClick(m_window->year_frame()->Command1(), Qt::LeftButton);
        m_window->file_frame()->List1()->setCurrentRow(0);
        QTest::mouseClick(m_window->file_frame()->Command5(), Qt::LeftButton);
        QCOMPARE(m_window->model().Label1, std::string("200001080001.dat"));
    }

    void cleanup() { m_window.reset(); }

    void it_opens_centred_over_the_window_and_closes_with_esc_or_ctrl_w() {
        // Within the headless screen (800 × 600), which a window is kept on.
        m_window->setGeometry(10, 10, 760, 560);
        for (const QKeySequence& keys :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            m_window->show_runner_details(1);
            RunnerWindow* runner = m_window->runner_window();
            QVERIFY(runner && runner->isVisible());
            QVERIFY((runner->frameGeometry().center() - m_window->frameGeometry().center())
                        .manhattanLength() <= 8);
            // The headless platform does not hand activation over by itself.
            QApplication::setActiveWindow(runner);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(runner));
            QTest::keySequence(runner, keys);
            // Closed, and gone: it is deleted on close.
            QTRY_VERIFY2(!m_window->runner_window(), qPrintable(keys.toString()));
        }
    }

    void horse_number_of_the_index_grid_opens_the_hand_checked_horse() {
        m_window->data_frame()->SSTab2()->setCurrentIndex(0);
        GridView* grid = m_window->grid_view(3);
        double_click(grid, 1, 0);
        RunnerWindow* runner = m_window->runner_window();
        QVERIFY(runner && runner->isVisible());
        QCOMPARE(runner->windowTitle(), QStringLiteral("馬情報"));
        QVERIFY(runner->horse_label()->text().contains(QStringLiteral("ゴールドレディ")));
        QCOMPARE(row_texts(runner->horse_record(), 0).mid(0, 5),
                 (QStringList{"0", "0", "2", "6", "0"}));
        QCOMPARE(runner->races()->rowCount(), 2);
        QCOMPARE(row_texts(runner->races(), 0),
                 (QStringList{"2000/01/08", runner->races()->item(0, 1)->text(), "01", "1", "4",
                              "3", "7.6"}));
        QCOMPARE(row_texts(runner->races(), 1),
                 (QStringList{"2000/01/22", "中山", "02", "2", "5", "7", "18.1"}));
        QVERIFY(runner->unread_label()->isHidden());
        QLineEdit* edit = grid->parentWidget()->findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        QVERIFY(!edit->isVisible());

        // Elsewhere in the index grid the double-click still edits the cell.
        runner->close();
        QTRY_VERIFY(!m_window->runner_window());
        double_click(grid, 1, 3);
        QVERIFY(edit->isVisible());
        QVERIFY(!m_window->runner_window());
    }

    // A result there but unreadable: its race is listed without its figures, and the window
    // says what it could not read.
    void what_could_not_be_read_is_said_under_the_races() {
        namespace fs = std::filesystem;
        const fs::path result = m_installation.host().to_host(m_app->settings.sei2_folder()) /
                                "2000" / "20000122" / "9300066.dat";
        test::UnreadableFile unreadable(result);
        m_window->data_frame()->SSTab2()->setCurrentIndex(0);
        double_click(m_window->grid_view(3), 1, 0);
        unreadable.restore();
        RunnerWindow* runner = m_window->runner_window();
        QVERIFY(runner && runner->isVisible());
        QCOMPARE(runner->races()->rowCount(), 2);
        QCOMPARE(runner->races()->item(1, 4)->text(), QString());
        QVERIFY(runner->unread_label()->isVisible());
        QVERIFY(runner->unread_label()->text().contains(QStringLiteral("出走レースが欠けている")));
        QVERIFY2(runner->unread_label()->text().contains(QStringLiteral("9300066.dat")),
                 qPrintable(runner->unread_label()->text()));
    }

    void a_runner_row_of_the_prediction_grid_opens_it_too_and_a_race_opens_as_listed() {
        m_window->data_frame()->SSTab2()->setCurrentIndex(
            m_window->data_frame()->SSTab2()->count() - 1);
        GridView* grid = m_window->grid_view(15);
        if (!grid->isVisible()) {
            // The prediction grid lives on its own tab: show whichever holds it.
            QTabWidget* tabs = m_window->data_frame()->SSTab2();
            for (int i = 0; i < tabs->count() && !grid->isVisible(); ++i) {
                tabs->setCurrentIndex(i);
            }
        }
        QVERIFY(grid->isVisible());
        double_click(grid, 1, 3);
        RunnerWindow* runner = m_window->runner_window();
        QVERIFY(runner && runner->isVisible());
        QCOMPARE(runner->races()->rowCount(), 2);

        // The second race opens in the prediction window, run as from the race list.
        QVERIFY(QTest::qWaitForWindowExposed(runner));
        QSignalSpy requested(runner, &RunnerWindow::race_requested);
        runner->races()->setFocus();
        runner->races()->setCurrentCell(1, 0);
        QTest::keyClick(runner->races(), Qt::Key_Return);
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested[0][0].toString(), QStringLiteral("200001220502.dat"));
        QCOMPARE(m_window->model().Label1, std::string("200001220502.dat"));
        QCOMPARE(m_window->year_frame()->Text8()->text(), QStringLiteral("2000"));
        QCOMPARE(
            m_window->file_frame()->List1()->currentItem()->text(),
            QString::fromStdString(
                m_window->model().List1.items[std::size_t(m_window->model().List1.list_index)]));
        AppState app = m_installation.app_state();
        Kensyou core(app);
        core.load();
        core.year_text_changed("2000");
        core.confirm_year();
        const auto& files = core.File1.items;
        core.select_race(
            int(std::find(files.begin(), files.end(), "200001220502.dat") - files.begin()));
        core.predict();
        for (int n = 1; n <= kGridCount; ++n) {
            const QString difference =
                test::grid_difference(*m_window->grid_view(n), core.grids.grid(n));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

private:
    static void double_click(GridView* grid, int row, int col) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static QStringList row_texts(const QTableWidget* table, int row) {
        QStringList texts;
        for (int c = 0; c < table->columnCount(); ++c) {
            texts << (table->item(row, c) ? table->item(row, c)->text() : QString());
        }
        return texts;
    }

    test::Installation m_installation;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<KensyouWindow> m_window;
};

PELKO_WINDOW_TEST(RunnerWindowTest)
#include "test_runner_window.moc"
