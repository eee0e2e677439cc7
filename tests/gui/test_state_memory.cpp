// What Pelko remembers from one start to the next: the prediction window's year, race, points
// and odds threshold, the backtest window's options and the main window's geometry; stale
// entries dropped quietly; a remembered race selected, never run. Everything is kept in the
// test's own configuration folder.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "gui/backtest_insight_tabs.h"
#include "gui/backtest_window.h"
#include "gui/data_frame.h"
#include "gui/file_frame.h"
#include "gui/grid_view.h"
#include "gui/index_input_tab.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/prediction_result_tab.h"
#include "gui/state_memory.h"
#include "gui/up_down.h"
#include "gui/year_frame.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

// Checks what the main window remembers between starts through QSettings under the test's own home
// folder. init clears the stored values so each test begins with nothing remembered. start throws
// away the running MainFm and builds a new AppState and MainFm, which read what the previous one
// wrote, so calling it twice in a test acts as a restart. Tests change state through the widgets
// as a user would, restart, then compare the widgets, the prediction model or the QSettings keys
// themselves with what was set.
class StateMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::prepare_test_application();
        // Before the first QSettings: it keeps the folder it found first.
        test::use_home(QString::fromStdString(m_home.path().string()));
        // The QSettings file must lie under the test home, so nothing here reads or overwrites the
        // user's own configuration.
        QVERIFY(QSettings(QStringLiteral("pelko"), QStringLiteral("Pelko"))
                    .fileName()
                    .startsWith(QString::fromStdString(m_home.path().string())));
        m_installation.import_samples({"20000108.lzh"});
    }

    void init() { QSettings(QStringLiteral("pelko"), QStringLiteral("Pelko")).clear(); }
    void cleanup() { m_main.reset(); }

    void a_first_start_opens_the_latest_year_with_races_listed_and_nothing_run() {
        // A later year folder with a race file in it.
        const auto den1 = m_installation.host().to_host("C:\\Pelko\\data\\kol_den1\\");
        // Year 2003 is later than the sample's 2000 and holds one copy of the first race under a
        // 2003 race file name.
        std::filesystem::create_directories(den1 / "2003");
        std::filesystem::copy_file(den1 / "2000" / m_installation.race_files().front(),
                                   den1 / "2003" / "200301050101.dat");
        start();
        // The folder is removed only after start has already listed it; the checks below read that
        // listing.
        std::filesystem::remove_all(den1 / "2003");

        QCOMPARE(kensyou()->year_frame()->Text8()->text(), QStringLiteral("2003"));
        QCOMPARE(kensyou()->file_frame()->List1()->count(), 1);
        QVERIFY(kensyou()->file_frame()->Command5()->isEnabled());
        QVERIFY(kensyou()->model().Label3.empty());
    }

    void year_race_points_and_odds_threshold_come_back_after_a_restart() {
        start();
        QCOMPARE(kensyou()->year_frame()->Text8()->text(), QStringLiteral("2000"));
        QCOMPARE(kensyou()->file_frame()->List1()->count(),
                 int(m_installation.race_files().size()));
        QTest::mouseClick(kensyou()->year_frame()->Command1(), Qt::LeftButton);
        // Row 5 is chosen through the list widget, the path a user's choice takes, so the race is
        // written as remembered.
        kensyou()->file_frame()->List1()->setCurrentRow(5);
        const std::string race = kensyou()->model().Label1;
        PredictionResultTab* points = kensyou()->data_frame()->prediction_result();
        // Two clicks down must leave the points away from 18, so their return after the restart
        // cannot be that value by chance.
        QTest::mouseClick(points->UpDown2()->down_button(), Qt::LeftButton);
        QTest::mouseClick(points->UpDown2()->down_button(), Qt::LeftButton);
        QLineEdit* threshold = kensyou()->data_frame()->index_input()->Text11();
        // selectAll makes the typed 12.5 replace the box's text instead of joining it.
        threshold->selectAll();
        QTest::keyClicks(threshold, QStringLiteral("12.5"));
        QCOMPARE(kensyou()->model().Text11, std::string("12.5"));
        const std::string label12 = kensyou()->model().grids.points.Label12;
        QVERIFY(label12 != "18");

        start();  // 終了 ends at once: what was remembered was written as it changed
        QCOMPARE(kensyou()->file_frame()->List1()->currentRow(), 5);
        QCOMPARE(kensyou()->model().Label1, race);
        QCOMPARE(kensyou()->model().grids.points.Label12, label12);
        QCOMPARE(kensyou()->data_frame()->index_input()->Text11()->text(), QStringLiteral("12.5"));
        QVERIFY(kensyou()->model().Label3.empty());  // selected, not run

        // Run as the user would: the grids are those of the core with the same race and points.
        QTest::mouseClick(kensyou()->file_frame()->Command5(), Qt::LeftButton);
        AppState app = m_installation.app_state();
        // A core Kensyou built directly on the same installation, with year 2000, race 5 and the
        // remembered points, gives the grids the restarted window must show.
        Kensyou core(app);
        core.load();
        core.year_text_changed("2000");
        core.confirm_year();
        core.select_race(5);
        core.grids.points.Label12 = label12;
        core.predict();
        for (int n = 1; n <= kGridCount; ++n) {
            const QString difference =
                test::grid_difference(*kensyou()->grid_view(n), core.grids.grid(n));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    void a_remembered_race_or_year_that_is_gone_is_dropped_quietly() {
        QSettings stored(QStringLiteral("pelko"), QStringLiteral("Pelko"));
        // Year 1987 has no folder, its race no file, and lots is no number of points, so all three
        // entries are stale.
        stored.setValue(QStringLiteral("prediction/year"), QStringLiteral("1987"));
        stored.setValue(QStringLiteral("prediction/race"), QStringLiteral("198701050101.dat"));
        stored.setValue(QStringLiteral("prediction/points"), QStringLiteral("lots"));
        stored.sync();
        test::MessageBoxAnswers none({});
        start();
        // Dropping must be quiet: no message box, year 2000, the first race and 18 points instead
        // of the stale values.
        QVERIFY(none.seen().isEmpty());
        QCOMPARE(kensyou()->year_frame()->Text8()->text(), QStringLiteral("2000"));
        QCOMPARE(kensyou()->file_frame()->List1()->currentRow(), 0);
        QCOMPARE(kensyou()->model().grids.points.Label12, std::string("18"));
        // sync rereads the stored file, so keys the program removed are seen as gone.
        stored.sync();
        QVERIFY(!stored.contains(QStringLiteral("prediction/year")));
        QVERIFY(!stored.contains(QStringLiteral("prediction/race")));
    }

    void a_race_opened_by_the_program_is_not_remembered() {
        start();
        {
            // While the Pause lives, a selection the program makes is not written; the key is
            // absent afterwards because init cleared it.
            const StateMemory::Pause pause;
            kensyou()->file_frame()->List1()->setCurrentRow(7);
        }
        QVERIFY(!QSettings(QStringLiteral("pelko"), QStringLiteral("Pelko"))
                     .contains(QStringLiteral("prediction/race")));
        // Outside the pause, the same kind of selection is written at once.
        kensyou()->file_frame()->List1()->setCurrentRow(2);
        QVERIFY(QSettings(QStringLiteral("pelko"), QStringLiteral("Pelko"))
                    .contains(QStringLiteral("prediction/race")));
    }

    void backtest_options_and_the_window_geometry_come_back() {
        start();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // Only the size is compared after the restart; the position is set but not checked.
        m_main->setGeometry(40, 50, 1100, 700);
        m_main->open_backtest_window();
        BacktestWindow* backtest = m_main->backtest();
        backtest->from_date()->setFocus();
        backtest->from_date()->setDate(QDate(2000, 1, 9));
        backtest->points()->setValue(7);
        backtest->odds_filter()->setChecked(true);
        backtest->model_evaluation_box()->setChecked(true);
        backtest->odds_threshold()->selectAll();
        QTest::keyClicks(backtest->odds_threshold(), QStringLiteral("30"));
        // 条件別's choices as the user makes them, and the tab last shown.
        backtest->tabs()->setCurrentIndex(1);
        QComboBox* key = backtest->condition_tab()->key_box();
        QComboBox* kind = backtest->condition_tab()->kind_box();
        key->setFocus();
        QTest::keyClick(key, Qt::Key_Down);
        QTest::keyClick(key, Qt::Key_Down);
        kind->setFocus();
        QTest::keyClick(kind, Qt::Key_Down);
        const QString key_text = key->currentText();
        const QString kind_text = kind->currentText();
        // The indices confirm the key presses moved both boxes; their texts are kept because the
        // restart compares texts, not indices.
        QVERIFY(key->currentIndex() == 2 && kind->currentIndex() == 1);
        QTest::qWait(400);  // the geometry is written once the window has come to rest

        start();
        // The second start shows the window through show_as_remembered and expects the size set
        // before the restart.
        m_main->show_as_remembered();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QCOMPARE(m_main->size(), QSize(1100, 700));
        m_main->open_backtest_window();
        backtest = m_main->backtest();
        QCOMPARE(backtest->from_date()->date(), QDate(2000, 1, 9));
        QCOMPARE(backtest->points()->value(), 7);
        QVERIFY(backtest->odds_filter()->isChecked());
        QVERIFY(backtest->model_evaluation_box()->isChecked());
        QCOMPARE(backtest->odds_threshold()->text(), QStringLiteral("30"));
        QCOMPARE(backtest->tabs()->currentIndex(), 1);
        QCOMPARE(backtest->condition_tab()->key_box()->currentText(), key_text);
        QCOMPARE(backtest->condition_tab()->kind_box()->currentText(), kind_text);
    }

private:
    // A fresh program on the same installation and configuration, as after 終了.
    void start() {
        // The old window goes first, since it was built on the AppState that the next line
        // replaces.
        m_main.reset();
        m_app = std::make_unique<AppState>(m_installation.app_state());
        m_main = std::make_unique<MainFm>(*m_app);
        m_main->remember_state();
        m_main->start_up();
    }
    KensyouWindow* kensyou() const { return m_main->kensyou(); }

    // The home folder given to test::use_home, which also holds the QSettings file for the whole
    // test case.
    test::TempDir m_home;
    test::Installation m_installation;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<MainFm> m_main;
};

PELKO_WINDOW_TEST(StateMemoryTest)
#include "test_state_memory.moc"
