// Archives from anywhere: chosen in the file dialog (files or a folder) or dropped on the
// main window, copied into the archive folder and imported with the normal progress and
// completion message; refused files named; the folders of the settings opened on request.

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QUrl>
#include <QtTest>
#include <fstream>

#include "gui/archive_file_dialog.h"
#include "gui/import_controller.h"
#include "gui/main_fm.h"
#include "gui/setei_window.h"
#include "gui_fixture.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// Exact text of the message box that ends a successful import. Tests compare it whole against the
// last box seen, so it must match the wording the import shows character for character.
const QString kDone = QStringLiteral("データ組み込み終了");

// Answers the archive dialog as it opens: goes to `folder` and types `names` (a folder's
// name, or several file names in quotes) into the name box, then presses 開く.
class ArchiveDialogAnswer : public QObject {
public:
    // The timer starts in the initialiser, so the answer is armed before the caller triggers the
    // menu action. The dialog is modal, so its own event loop keeps delivering the 10 ms ticks
    // while the test's trigger() call is still blocked inside it.
    ArchiveDialogAnswer(QString folder, QString names)
        : m_folder(std::move(folder)), m_names(std::move(names)), m_timer(startTimer(10)) {}
    // The timer is killed together with the object, so no tick can reach a dialog opened after the
    // test step that made this answer.
    ~ArchiveDialogAnswer() override { killTimer(m_timer); }
    // True once a tick has found the shown archive dialog and accepted it. Checking it after
    // trigger() returns proves the dialog really opened, rather than the menu action doing
    // nothing.
    bool answered() const { return m_answered; }

protected:
    // Each tick acts only when the active modal widget is a visible ArchiveFileDialog. Any other
    // modal widget, or none at all, is left alone, and the next tick tries again.
    void timerEvent(QTimerEvent*) override {
        auto* dialog = qobject_cast<ArchiveFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        // The folder is set before the name box is filled, the order a user follows when browsing
        // first and then typing.
        dialog->setDirectory(m_folder);
        // The name box is looked up by its object name. If no child has that name, no text is
        // typed, but the dialog is still accepted with whatever it holds.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(m_names);
        }
        m_answered = true;
        dialog->accept();
    }

private:
    QString m_folder, m_names;
    bool m_answered = false;
    // Id returned by startTimer, kept only so the destructor can stop this timer.
    int m_timer;
};

// Records the folders handed to the desktop instead of opening a file manager.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the file-scheme handler, in call order; tests turn them back into local
    // paths to compare.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by the name "open" once the object is registered for file
    // URLs. It only records the URL, so no file manager window appears during the test.
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

// Each test gets a fresh installation, app state and started main window from init(), torn down in
// cleanup(). The home folder is set once for the whole run.
class ArchiveImportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::prepare_test_application();
        // The home folder comes from m_home, which lives as long as the test object and so
        // outlasts every test.
        test::use_home(m_home.path().c_str());
    }

    // Runs before each test, so no test sees archives or race files left by another. The Downloads
    // folder, with an empty "week" subfolder, sits under the installation's host prefix.
    void init() {
        m_installation = std::make_unique<test::Installation>();
        m_app = std::make_unique<AppState>(m_installation->app_state());
        m_main = std::make_unique<MainFm>(*m_app);
        m_main->start_up();
        m_downloads = m_installation->host().prefix() / "Downloads";
        std::filesystem::create_directories(m_downloads / "week");
    }

    // Members are reset in reverse order of construction. The main window was built over *m_app,
    // so it goes first; the installation goes last.
    void cleanup() {
        m_main.reset();
        m_app.reset();
        m_installation.reset();
    }

    // Two sample archives are picked at once by their quoted names. Only one box, the completion
    // message, is prepared, so any question asked before importing would make the count differ.
    void chosen_files_are_copied_in_and_imported_without_a_question() {
        sample("20000108.lzh", m_downloads / "20000108.lzh");
        sample("20000109.lzh", m_downloads / "20000109.lzh");
        QSignalSpy finished(m_main->import_controller(), &ImportController::finished);
        // One Ok is prepared for the single expected box; seen() afterwards lists what every shown
        // box said.
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        ArchiveDialogAnswer dialog(QString::fromStdString(m_downloads.string()),
                                   QStringLiteral("\"20000108.lzh\" \"20000109.lzh\""));
        m_main->menu_action(QStringLiteral("choose_archives"))->trigger();

        QVERIFY(dialog.answered());
        QVERIFY(finished.wait(30000));
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.seen()[0].text, kDone);
        // Two archives give 48 race files. The folder and drop tests get 24 from one archive each,
        // so each sample day yields 24.
        QCOMPARE(m_installation->race_files().size(), std::size_t(48));
        // The second archive must now be in the archive folder, showing that chosen files are
        // copied there rather than read in place from Downloads.
        QVERIFY(std::filesystem::exists(m_installation->archive_folder() / "20000109.lzh"));
    }

    // Only a folder name is typed. The folder holds one real archive and a text file with the .lzh
    // extension; the file is refused with a warning before the completion message.
    void a_chosen_folder_brings_its_archives_and_refusals_are_named() {
        sample("20000115.lzh", m_downloads / "week" / "20000115.lzh");
        // The name ends in .lzh but the content is plain text, so only a check of the content can
        // refuse it.
        std::ofstream(m_downloads / "week" / "broken.lzh") << "not an archive";
        QSignalSpy finished(m_main->import_controller(), &ImportController::finished);
        // Two Oks: one for the warning about the refused file, one for the completion message.
        test::MessageBoxAnswers answers({QMessageBox::Ok, QMessageBox::Ok});
        ArchiveDialogAnswer dialog(QString::fromStdString(m_downloads.string()),
                                   QStringLiteral("week"));
        m_main->menu_action(QStringLiteral("choose_archives"))->trigger();

        QVERIFY(finished.wait(30000));
        QCOMPARE(answers.seen().size(), 2);
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        // The refused archive is named once.
        const QString broken =
            QString::fromStdString((m_downloads / "week" / "broken.lzh").string());
        QVERIFY2(answers.seen()[0].text.contains(QStringLiteral("LZHアーカイブではありません：") +
                                                 broken),
                 qPrintable(answers.seen()[0].text));
        // The full path must appear exactly once in the warning, so listing the same refusal twice
        // fails here.
        QCOMPARE(answers.seen()[0].text.count(broken), 1);
        QCOMPARE(answers.seen()[1].text, kDone);
        // 24 race files means only the one valid day from the folder was imported.
        QCOMPARE(m_installation->race_files().size(), std::size_t(24));
        QVERIFY(!std::filesystem::exists(m_installation->archive_folder() / "broken.lzh"));
    }

    // An empty folder gives a single titled message naming it and starts no import. The dialog
    // then opens in that folder next time, but not after the folder is deleted.
    void a_folder_without_archives_is_said_and_the_dialog_opens_where_it_was_left() {
        // The path string is built before the folder exists; both sides are canonicalised before
        // comparing.
        const QString empty = QString::fromStdString((m_downloads / "empty").string());
        std::filesystem::create_directories(m_downloads / "empty");
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        ArchiveDialogAnswer dialog(QString::fromStdString(m_downloads.string()),
                                   QStringLiteral("empty"));
        m_main->menu_action(QStringLiteral("choose_archives"))->trigger();

        QVERIFY(dialog.answered());
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.seen()[0].title, QStringLiteral("KIV"));
        QVERIFY2(
            answers.seen()[0].text.startsWith(QStringLiteral("組み込むLZHファイルがありません．")),
            qPrintable(answers.seen()[0].text));
        QVERIFY(answers.seen()[0].text.contains(empty));
        // Nothing is running after the message, so no import was started for a folder without
        // archives.
        QVERIFY(!m_main->import_controller()->running());
        // Both paths are canonicalised, so links or trailing separators in the temporary prefix
        // cannot make the same folder compare unequal.
        QCOMPARE(QFileInfo(ArchiveFileDialog::start_folder()).canonicalFilePath(),
                 QFileInfo(empty).canonicalFilePath());
        // A folder that has gone since is not opened.
        std::filesystem::remove(m_downloads / "empty");
        // Only checks that start_folder now returns an existing directory, not which one.
        QVERIFY(QFileInfo(ArchiveFileDialog::start_folder()).isDir());
    }

    // Two cases. A dialog dismissed without a choice shows no message at all. A batch made only of
    // refused files shows one warning and imports nothing.
    void a_cancelled_dialog_or_a_batch_of_refusals_imports_nothing() {
        {
            // With no answers prepared, any box that appeared would be recorded and fail the
            // isEmpty check.
            test::MessageBoxAnswers none({});
            // The single shot fires inside the dialog's modal loop, 50 ms after trigger(), and
            // closes whatever modal widget is active, as a user dismissing it would.
            QTimer::singleShot(50, [] {
                if (auto* dialog = QApplication::activeModalWidget()) dialog->close();
            });
            m_main->menu_action(QStringLiteral("choose_archives"))->trigger();
            QVERIFY(none.seen().isEmpty());
        }
        std::ofstream(m_downloads / "notes.lzh") << "text";
        test::MessageBoxAnswers refused({QMessageBox::Ok});
        // import_archives is called directly with the one path, bypassing the dialog.
        m_main->import_archives({QString::fromStdString((m_downloads / "notes.lzh").string())});
        QCOMPARE(refused.seen().size(), 1);
        QCOMPARE(refused.seen()[0].icon, QMessageBox::Warning);
        QVERIFY(!m_main->import_controller()->running());
        // No race files means nothing at all was imported.
        QVERIFY(m_installation->race_files().empty());
    }

    // A local archive URL must be accepted on drag enter and imported on drop. A remote URL must
    // not be accepted.
    void dropped_archives_are_imported() {
        sample("20000108.lzh", m_downloads / "20000108.lzh");
        QMimeData data;
        data.setUrls(
            {QUrl::fromLocalFile(QString::fromStdString((m_downloads / "20000108.lzh").string()))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(m_main.get(), &enter);
        // The window has to accept the enter event; otherwise no drop would follow in real use.
        QVERIFY(enter.isAccepted());

        // The spy and the answers are made after the enter and before the drop, because only the
        // drop starts an import.
        QSignalSpy finished(m_main->import_controller(), &ImportController::finished);
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_main.get(), &drop);
        QVERIFY(finished.wait(30000));
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.seen()[0].text, kDone);
        // 24 race files: one day's archive.
        QCOMPARE(m_installation->race_files().size(), std::size_t(24));

        // Text or remote addresses are no files to import.
        QMimeData remote;
        remote.setUrls({QUrl(QStringLiteral("https://example.invalid/a.lzh"))});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &remote, Qt::LeftButton,
                                Qt::NoModifier);
        // Cleared before sending, so an accepted result could only come from the window's own
        // handler.
        refused.setAccepted(false);
        QApplication::sendEvent(m_main.get(), &refused);
        QVERIFY(!refused.isAccepted());
    }

    // All nine folder-menu entries are triggered while FolderOpener catches file URLs. Then one
    // folder is removed, and its entry must show a message instead of handing on a URL.
    void folder_menu_opens_each_settings_folder() {
        FolderOpener opener;
        // Registered just before the triggers and unset right after, so only these openUrl calls
        // reach opener.open and no other test is affected.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        QMenu* folders = m_main->findChild<QMenu*>(QStringLiteral("folder_menu"));
        QVERIFY(folders);
        QStringList captions;
        for (QAction* action : folders->actions()) {
            captions << action->text();
            action->trigger();
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Exactly nine entries, each caption carrying an & accelerator.
        QCOMPARE(captions.size(), 9);
        for (const QString& caption : captions)
            QVERIFY2(caption.contains('&'), qPrintable(caption));
        // Paths are compared in menu order. host() maps the settings' Windows-style paths to
        // folders under the installation's host prefix.
        QCOMPARE(
            opened_paths(opener),
            (QStringList{host("C:\\Pelko\\Lzh\\"), host("C:\\Pelko\\Sagyou\\"),
                         host("C:\\Pelko\\Help\\"), host("C:\\Pelko\\data\\kol_den1\\"),
                         host("C:\\Pelko\\data\\kol_den2\\"), host("C:\\Pelko\\data\\kol_sei1\\"),
                         host("C:\\Pelko\\data\\kol_sei2\\"), host("C:\\Pelko\\data\\kol_uma\\"),
                         host("C:\\Pelko\\data\\kol_kis\\")}));

        // A folder that is gone is said so, not handed on.
        std::filesystem::remove_all(m_installation->host().to_host("C:\\Pelko\\Sagyou\\"));
        // Registered again because the handler was unset after the first loop; the list is cleared
        // so only this trigger counts.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        opener.opened.clear();
        test::MessageBoxAnswers missing({QMessageBox::Ok});
        m_main->menu_action(QStringLiteral("open_work_folder"))->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QVERIFY(opener.opened.isEmpty());
        QCOMPARE(missing.seen().size(), 1);
        QVERIFY(missing.seen()[0].text.startsWith(QStringLiteral("フォルダがありません")));
    }

    // Focus starts in box 0. Box 2's tooltip shows the host location of its Windows-style path and
    // follows edits. Enter in a box neither saves, asks, nor closes the dialog.
    void settings_dialog_shows_host_locations_starts_in_the_first_row_and_enter_saves_nothing() {
        gui::SeteiWindow setei(*m_app);
        setei.load();
        setei.show();
        QVERIFY(QTest::qWaitForWindowActive(&setei));
        QCOMPARE(QApplication::focusWidget(), setei.box(0));
        QCOMPARE(setei.box(2)->toolTip(), host("C:\\Pelko\\Lzh\\"));
        setei.box(2)->setText(QStringLiteral("D:\\その他\\"));
        QCOMPARE(
            QDir::cleanPath(setei.box(2)->toolTip()),
            QString::fromStdString((m_installation->host().prefix() / "drive_d/その他").string()));

        // Enter in a box neither saves nor closes the dialog.
        const auto settings_file = m_installation->host().settings_file();
        // The settings file's write time is taken before Enter; an unchanged time afterwards means
        // nothing was written.
        const auto before = std::filesystem::last_write_time(settings_file);
        test::MessageBoxAnswers none({});
        QTest::keyClick(setei.box(2), Qt::Key_Return);
        QVERIFY(setei.isVisible());
        QVERIFY(none.seen().isEmpty());
        QCOMPARE(std::filesystem::last_write_time(settings_file), before);
    }

private:
    void sample(const char* name, const std::filesystem::path& to) const {
        // Default copy options make copy_file throw if the target exists; each test starts from a
        // fresh installation, so the names never collide.
        std::filesystem::copy_file(std::filesystem::path(PELKO_SAMPLES) / name, to);
    }
    QString host(const char* windows_path) const {
        return QString::fromStdString(m_installation->host().to_host(windows_path).string());
    }
    // Local paths of the recorded URLs, in the order they were opened.
    static QStringList opened_paths(const FolderOpener& opener) {
        QStringList paths;
        for (const QUrl& url : opener.opened) paths << url.toLocalFile();
        return paths;
    }

    // Declared first, so it is constructed before and destroyed after every other member.
    test::TempDir m_home;
    std::filesystem::path m_downloads;
    std::unique_ptr<test::Installation> m_installation;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<MainFm> m_main;
};

PELKO_WINDOW_TEST(ArchiveImportTest)
#include "test_archive_import.moc"
