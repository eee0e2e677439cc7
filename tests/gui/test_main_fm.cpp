// The main window: start-up with and without waiting archives, the import with its
// progress window, the commands and what they do while an import or a backtest runs.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>
#include <fstream>

#include "gui/backtest_window.h"
#include "gui/file_frame.h"
#include "gui/import_controller.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/model_fit_dialog.h"
#include "gui/setei_window.h"
#include "gui/year_frame.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// Text of the first question start_up asks when the archive folder holds any file; it is compared
// whole, so any change to its wording or punctuation must be made here too.
const QString kArchivesFound =
    QStringLiteral("KOLデータが見つかりました．\nデータ組み込みを開始しますか？．");
// Text of the confirmation asked after a yes to the first question, and asked again by each import
// command from the toolbar or menu.
const QString kConfirmation =
    QStringLiteral("データ組み込みを開始します．\n場合によっては時間がかかります．");

}  // namespace

// Each test gets a fresh installation, app state and main window, built in that order because each
// is made from the one before; m_gate is a semaphore that a gated extraction takes one permit from
// per archive, so a test can hold an import in the middle and let it go archive by archive.
class MainFmTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepare_test_application(); }

    // The main window is not built here but by make_main, so a test can first put archives into
    // the installation and choose a gated or a plain extraction.
    void init() {
        m_installation = std::make_unique<test::Installation>();
        m_app = std::make_unique<AppState>(m_installation->app_state());
    }

    void cleanup() {
        // A run held at the gate must end before its window goes.
        m_gate.release(100);
        // The window goes before the AppState it was built on, and that before the installation
        // AppState was taken from.
        m_main.reset();
        m_app.reset();
        m_installation.reset();
        // Takes back whatever permits are left so the next test starts with a gate of zero: after
        // the 100 released above and one taken by a waiting run, 99 are drained.
        m_gate.acquire(m_gate.available());
    }

    // With an empty archive folder start_up asks nothing, opens the prediction window maximised on
    // the year 2000 and moves the current directory into that year's folder.
    void start_up_without_archives_asks_nothing_and_opens_the_year_2000() {
        make_main();
        // An empty answer list: seen() records every message box shown, so an empty seen() proves
        // no question was asked.
        test::MessageBoxAnswers answers({});
        m_main->start_up();
        m_main->show();
        // Waiting for the exposure lets the frame take on its maximised child's caption before the
        // title is compared.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));

        QVERIFY(answers.seen().isEmpty());
        // The frame's caption, with its maximised child's as a multiple-document frame shows it.
        QCOMPARE(m_main->windowTitle(), QStringLiteral("Pelko - [予想]"));
        KensyouWindow* kensyou = m_main->kensyou();
        QVERIFY(kensyou);
        QCOMPARE(m_main->mdi_area()->subWindowList().size(), 1);
        QVERIFY(m_main->mdi_area()->subWindowList()[0]->isMaximized());
        QCOMPARE(kensyou->windowTitle(), QStringLiteral("予想"));
        QCOMPARE(kensyou->year_frame()->Text8()->text(), QStringLiteral("2000"));
        // The race list is filled as after the year's OK, so the race OK is offered.
        QVERIFY(kensyou->file_frame()->Command5()->isEnabled());
        // current_year follows the year box, and the host path is built through to_host so the
        // comparison holds on any platform.
        QCOMPARE(m_app->current_year, std::string("2000"));
        QCOMPARE(m_app->host.current_dir(),
                 m_app->host.to_host("C:\\Pelko\\data\\kol_den1\\2000\\"));
    }

    void toolbar_and_menu_carry_the_keys_and_captions() {
        make_main();
        const QStringList keys{"yosou", "mente", "settei", "insatu2", "end"};
        QStringList seen_keys;
        // Compared as a list, so the order of the toolbar actions counts as well as their keys.
        for (QAction* action : m_main->Toolbar1()->actions()) seen_keys << action->objectName();
        QCOMPARE(seen_keys, keys);
        QCOMPARE(m_main->toolbar_action("yosou")->text(), QStringLiteral("予想"));
        QCOMPARE(m_main->toolbar_action("yosou")->toolTip(),
                 QStringLiteral("勝ち馬予想をします．過去のレースの検証もできます．"));
        QCOMPARE(m_main->toolbar_action("mente")->text(), QStringLiteral("データ組み込み"));
        QCOMPARE(m_main->toolbar_action("mente")->toolTip(),
                 QStringLiteral("KOLデータをKIV用に変換します．"));
        QCOMPARE(m_main->toolbar_action("settei")->text(), QStringLiteral("設定"));
        QCOMPARE(m_main->toolbar_action("end")->text(), QStringLiteral("終了"));
        // Every one of the five toolbar actions must carry an icon.
        for (const QString& key : keys) QVERIFY(!m_main->toolbar_action(key)->icon().isNull());
        QVERIFY(m_main->toolbar_action("insatu2")->isEnabled());

        // Top-level menu captions are compared in order, with their & accelerator marks.
        QStringList top;
        for (QAction* action : m_main->menuBar()->actions()) top << action->text();
        QCOMPARE(top, (QStringList{"予想(&Y)", "検証(&K)", "データ(&D)", "設定(&S)", "終了(&X)",
                                   "ヘルプ(&H)"}));
        QCOMPARE(m_main->menu_action("mente")->text(), QStringLiteral("データ組み込み"));
        QCOMPARE(m_main->menu_action("setei2")->text(), QStringLiteral("各種設定(&K)"));
        QCOMPARE(m_main->menu_action("ver")->text(), QStringLiteral("バージョン情報(&V)"));
        QVERIFY(m_main->menu_action("ver")->isEnabled());
    }

    void any_file_in_the_archive_folder_is_offered_and_no_leaves_the_program_idle() {
        // The temporary stream writes and closes the file at the end of the statement, before the
        // window is made; its contents do not matter, only that a file is there.
        std::ofstream(m_installation->archive_folder() / "readme.txt") << "not an archive";
        make_main();
        // Answers are handed out in order, one to each box shown; the single No answers the first
        // question, so the confirmation never comes.
        test::MessageBoxAnswers answers({QMessageBox::No});
        m_main->start_up();

        QCOMPARE(answers.seen().size(), 1);
        const auto& question = answers.seen()[0];
        QCOMPARE(question.title, QStringLiteral("KIV"));
        QCOMPARE(question.text, kArchivesFound);
        QCOMPARE(question.icon, QMessageBox::Question);
        // The button captions are joined with spaces and the & marks removed, so accelerators do
        // not affect the comparison.
        QCOMPARE(question.buttons.join(' ').remove('&'), QStringLiteral("はい(Y) いいえ(N)"));
        QVERIFY(m_main->kensyou());
        QVERIFY(!m_main->import_controller()->running());
    }

    // Yes to the first question and No to the confirmation: the second box seen is the
    // confirmation and no race file is written.
    void no_to_the_import_confirmation_imports_nothing() {
        m_installation->put_archive("20000108.lzh");
        make_main();
        test::MessageBoxAnswers answers({QMessageBox::Yes, QMessageBox::No});
        m_main->start_up();

        QCOMPARE(answers.seen().size(), 2);
        QCOMPARE(answers.seen()[1].text, kConfirmation);
        QCOMPARE(answers.seen()[1].icon, QMessageBox::Question);
        QVERIFY(m_installation->race_files().empty());
    }

    // Yes, Yes and then Ok for the closing information box: start_up returns only after the import
    // has finished, so the race files are already there.
    void yes_twice_imports_before_the_start_up_ends() {
        m_installation->put_archive("20000108.lzh");
        make_main();
        test::MessageBoxAnswers answers({QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Ok});
        m_main->start_up();

        QCOMPARE(answers.seen().size(), 3);
        QCOMPARE(answers.seen()[2].title, QStringLiteral("KIV"));
        QCOMPARE(answers.seen()[2].text, QStringLiteral("データ組み込み終了"));
        QCOMPARE(answers.seen()[2].icon, QMessageBox::Information);
        // The one sample archive yields 24 race files.
        QCOMPARE(m_installation->race_files().size(), std::size_t(24));
        QVERIFY(!m_main->import_controller()->running());
        // After the run the controller is idle and keeps no progress window.
        QVERIFY(!m_main->import_controller()->sinkou());
    }

    // Two archives with a gated extraction, so the test can look at the windows while each archive
    // is held at the gate.
    void import_shows_progress_live_and_keeps_a_second_run_from_starting() {
        m_installation->put_archive("20000108.lzh");
        m_installation->put_archive("20000109.lzh");
        make_main(true);
        {
            // Each answers object lives only inside its braces, which keeps the answers to
            // start_up apart from those to the import command.
            test::MessageBoxAnswers no({QMessageBox::No});
            m_main->start_up();
        }
        ImportController* import = m_main->import_controller();
        // Records every count text the relay sends during the run; they are checked only after it
        // finishes.
        QSignalSpy counts(&import->progress_relay(), &ImportProgressRelay::archive_count_changed);
        QSignalSpy finished(import, &ImportController::finished);
        {
            test::MessageBoxAnswers yes({QMessageBox::Yes});
            m_main->toolbar_action("mente")->trigger();
            QCOMPARE(yes.seen().size(), 1);
            QCOMPARE(yes.seen()[0].text, kConfirmation);
        }
        // The run is already going when trigger returns, while its first extraction waits at the
        // gate.
        QVERIFY(import->running());
        // The progress window appears only after the run has started, so it is polled for up to
        // ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(import->sinkou() && import->sinkou()->isVisible(), 10000);
        SinkouWindow* sinkou = import->sinkou();
        QCOMPARE(sinkou->windowTitle(), QStringLiteral("進行状況"));
        QTRY_COMPARE_WITH_TIMEOUT(sinkou->Label2()->text(), QStringLiteral("20000108.lzh"), 10000);
        QCOMPARE(sinkou->Label1()->text(), QStringLiteral("解凍中..."));

        // While it runs: no second import, no model fit, no prediction run, but the windows
        // answer.
        QVERIFY(!m_main->toolbar_action("mente")->isEnabled());
        QVERIFY(!m_main->menu_action("mente")->isEnabled());
        QVERIFY(!m_main->menu_action("model_fit")->isEnabled());
        KensyouWindow* kensyou = m_main->kensyou();
        // The year's OK refills the race list, yet the race OK stays disabled in the widget while
        // the model still reports it enabled: the window, not the model, keeps out the prediction
        // run.
        QTest::mouseClick(kensyou->year_frame()->Command1(), Qt::LeftButton);
        QVERIFY(!kensyou->file_frame()->Command5()->isEnabled());
        QCOMPARE(kensyou->model().Command5_enabled, true);
        // Closing the progress window does not stop the run; the next update shows it again.
        sinkou->close();

        {
            test::MessageBoxAnswers done({QMessageBox::Ok});
            // One permit lets the first archive finish; the second then waits at the gate, its
            // name in Label2 and the closed progress window shown again.
            m_gate.release(1);
            QTRY_COMPARE_WITH_TIMEOUT(sinkou->Label2()->text(), QStringLiteral("20000109.lzh"),
                                      10000);
            QVERIFY(sinkou->isVisible());
            // The second permit lets the last archive through; finished is waited for up to twenty
            // seconds.
            m_gate.release(1);
            QVERIFY(finished.wait(20000));
            QCOMPARE(done.seen().size(), 1);
            QCOMPARE(done.seen()[0].text, QStringLiteral("データ組み込み終了"));
        }

        QStringList texts;
        // The first argument of each recorded signal is the count text; both the one-of-two and
        // the two-of-two texts must appear, whatever else was sent.
        for (const auto& signal : counts) texts << signal.at(0).toString();
        QVERIFY(texts.contains(QStringLiteral("2ファイル中1ファイル処理中．．．")));
        QVERIFY(texts.contains(QStringLiteral("2ファイル中2ファイル処理中．．．")));
        // Once the run has finished the import commands and the race OK are enabled again and the
        // progress window is gone.
        QVERIFY(m_main->toolbar_action("mente")->isEnabled());
        QVERIFY(m_main->menu_action("mente")->isEnabled());
        QVERIFY(kensyou->file_frame()->Command5()->isEnabled());
        QVERIFY(!import->sinkou());
        // モデル作成 again, its dialog modal over the program.
        m_main->menu_action("model_fit")->trigger();
        QVERIFY(m_main->model_fit() && m_main->model_fit()->isVisible());
        QCOMPARE(m_main->model_fit()->windowTitle(), QStringLiteral("モデル作成"));
        QCOMPARE(m_main->model_fit()->windowModality(), Qt::ApplicationModal);
        m_main->model_fit()->close();
        // Polled, because the dialog is gone only after events have been processed.
        QTRY_VERIFY(!m_main->model_fit());

        // Each import command starts with its own confirmation.
        test::MessageBoxAnswers again({QMessageBox::No});
        m_main->menu_action("mente")->trigger();
        QCOMPARE(again.seen().size(), 1);
        QCOMPARE(again.seen()[0].text, kConfirmation);
    }

    void a_prediction_run_disables_the_import() {
        // The samples are already imported and the archive folder stays empty, so start_up asks
        // nothing.
        m_installation->import_samples({"20000108.lzh"});
        make_main();
        m_main->start_up();
        KensyouWindow* kensyou = m_main->kensyou();
        // Starts true, so the check below fails as well if no running signal ever arrives.
        bool import_enabled_during_run = true;
        connect(kensyou, &KensyouWindow::run_state_changed, this, [&](bool running) {
            // The import action's state is read at the moment the run reports it has started.
            if (running) import_enabled_during_run = m_main->toolbar_action("mente")->isEnabled();
        });
        QTest::mouseClick(kensyou->year_frame()->Command1(), Qt::LeftButton);
        QTest::mouseClick(kensyou->file_frame()->Command5(), Qt::LeftButton);
        QVERIFY(!import_enabled_during_run);
        QVERIFY(m_main->toolbar_action("mente")->isEnabled());
        // A filled Label3 shows that the prediction run did take place.
        QVERIFY(!kensyou->model().Label3.empty());
    }

    void prediction_command_brings_the_window_forward_or_loads_it_anew() {
        make_main();
        m_main->start_up();
        m_main->show();
        // A QPointer turns null when the window is deleted, which is how the close is detected
        // below.
        QPointer<KensyouWindow> first = m_main->kensyou();
        m_main->toolbar_action("yosou")->trigger();
        // With the window open the command brings the same object forward instead of making a new
        // one.
        QCOMPARE(m_main->kensyou(), first.data());
        // The race-card folder itself, not a year folder.
        QCOMPARE(m_app->host.current_dir(), m_app->host.to_host("C:\\Pelko\\data\\kol_den1\\"));

        m_main->mdi_area()->subWindowList()[0]->close();
        QTRY_VERIFY(first.isNull());
        // With the window gone the menu command builds a new one, loaded on 2000 with the year
        // folder current again.
        m_main->menu_action("yosou1")->trigger();
        QVERIFY(m_main->kensyou());
        QCOMPARE(m_main->kensyou()->year_frame()->Text8()->text(), QStringLiteral("2000"));
        QCOMPARE(m_app->host.current_dir(),
                 m_app->host.to_host("C:\\Pelko\\data\\kol_den1\\2000\\"));
    }

    void backtest_window_opens_once_and_keeps_out_of_an_import() {
        m_installation->put_archive("20000108.lzh");
        make_main(true);
        {
            test::MessageBoxAnswers no({QMessageBox::No});
            m_main->start_up();
        }
        // The backtest command opens its window as the active subwindow.
        m_main->menu_action("kensyou1")->trigger();
        QPointer<BacktestWindow> backtest = m_main->backtest();
        QVERIFY(backtest);
        QCOMPARE(backtest->windowTitle(), QStringLiteral("検証"));
        QCOMPARE(m_main->mdi_area()->activeSubWindow()->widget(), backtest.data());
        m_main->menu_action("yosou1")->trigger();
        m_main->menu_action("kensyou1")->trigger();
        // Switching to the prediction window and back reuses the one backtest window and makes it
        // active again.
        QCOMPARE(m_main->backtest(), backtest.data());
        QCOMPARE(m_main->mdi_area()->activeSubWindow()->widget(), backtest.data());

        // A backtest reads the store an import writes: neither starts while the other runs.
        bool import_enabled_during_run = true;
        connect(backtest, &BacktestWindow::run_state_changed, this, [&](bool running) {
            if (running) import_enabled_during_run = m_main->toolbar_action("mente")->isEnabled();
        });
        QTest::mouseClick(backtest->run_button(), Qt::LeftButton);
        // The backtest runs without blocking the test, so its end is polled for up to twenty
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!backtest->running(), 20000);
        QVERIFY(!import_enabled_during_run);
        QVERIFY(m_main->toolbar_action("mente")->isEnabled());

        ImportController* import = m_main->import_controller();
        QSignalSpy finished(import, &ImportController::finished);
        {
            test::MessageBoxAnswers yes({QMessageBox::Yes});
            m_main->menu_action("mente")->trigger();
        }
        QVERIFY(import->running());
        // While the import runs the backtest's run button is disabled; the finished signal below
        // brings it back.
        QVERIFY(!backtest->run_button()->isEnabled());
        test::MessageBoxAnswers done({QMessageBox::Ok});
        // One permit for the single archive lets the import finish.
        m_gate.release(1);
        QVERIFY(finished.wait(20000));
        QVERIFY(backtest->run_button()->isEnabled());
    }

    void settings_toolbar_keeps_edits_and_the_menu_reloads_the_file() {
        make_main();
        m_main->start_up();
        m_main->toolbar_action("settei")->trigger();
        QPointer<gui::SeteiWindow> setei = m_main->setei();
        QVERIFY(setei && setei->isVisible());
        QVERIFY(setei->parent() == nullptr);  // a window of its own
        setei->box(0)->setText(QStringLiteral("E:\\edited\\"));

        // A second toolbar trigger returns the same settings window, with the unsaved edit still
        // in its box.
        m_main->toolbar_action("settei")->trigger();
        QCOMPARE(m_main->setei(), setei.data());
        QCOMPARE(setei->box(0)->text(), QStringLiteral("E:\\edited\\"));

        // The menu command replaces the window: the edited one is deleted and the new one reads
        // the settings again, so box 0 shows the installation's folder.
        m_main->menu_action("setei2")->trigger();
        QVERIFY(setei.isNull());
        QVERIFY(m_main->setei());
        QCOMPARE(m_main->setei()->box(0)->text().trimmed(), QStringLiteral("C:\\Pelko\\"));
    }

private:
    // Without gating the extraction is default-built; with it, extract_lzh is wrapped so that each
    // archive first takes one permit from m_gate.
    void make_main(bool gated = false) {
        ArchiveExtraction extraction;
        if (gated) {
            extraction = ArchiveExtraction::in_turn(
                [this](const std::filesystem::path& archive, const std::filesystem::path& work) {
                    // Blocks the extraction until the test releases a permit; it runs off the
                    // test's thread, since the test keeps processing events while it waits.
                    m_gate.acquire();
                    return extract_lzh(archive, work);
                });
        }
        m_main = std::make_unique<MainFm>(*m_app, extraction);
    }

    // Starts with no permits, so every gated extraction waits until the test releases one.
    QSemaphore m_gate;
    std::unique_ptr<test::Installation> m_installation;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<MainFm> m_main;
};

PELKO_WINDOW_TEST(MainFmTest)
#include "test_main_fm.moc"
