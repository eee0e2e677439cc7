// The whole course of the setup program: start, folders, copy and the final message, and
// what is left behind when something is missing or the user cancels.

#include <sys/stat.h>

#include <QLabel>
#include <QSignalSpy>

#include "setup/copy_window.h"
#include "setup/setei_window.h"
#include "setup/setup_wizard.h"
#include "setup/start_window.h"
#include "setup_test_support.h"
#include "support/window_tests.h"

namespace pelko {

namespace fs = std::filesystem;

namespace {

// Creates the parent folders, writes the bytes and sets the permission bits. A failing check
// leaves only this helper.
void put_file(const fs::path& file, const std::string& bytes, mode_t mode) {
    fs::create_directories(file.parent_path());
    QVERIFY(write_file_atomically(file, bytes).ok());
    QCOMPARE(::chmod(file.c_str(), mode), 0);
}

// Returns only the permission bits, so a mode of 0100755 gives 0755. A file that cannot be stat'ed
// gives 0, which matches no expected mode.
mode_t mode_of(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

}  // namespace

// Runs the whole wizard, start window through copy window, against a temporary prefix and a
// temporary medium.
class SetupCourseTest : public QObject {
    Q_OBJECT

    // The files of the setup medium: the main program and the help file.
    struct Medium {
        // The temporary folder is exported as PELKO_SETUP_SOURCE while the object lives. As the
        // last test shows, that variable overrides the folder passed to SetupSources::find.
        QTemporaryDir dir;
        Medium() { qputenv("PELKO_SETUP_SOURCE", dir.path().toUtf8()); }
        ~Medium() { qunsetenv("PELKO_SETUP_SOURCE"); }
        fs::path operator/(const char* name) const {
            return fs::path(dir.path().toStdString()) / name;
        }
    };

    // Puts the main program (0755), the help page, and an image below images/ into the medium. The
    // image is expected later at Help/images/main.png.
    static void fill(const Medium& medium) {
        put_file(medium / "Pelko", "the main program", 0755);
        put_file(medium / "Pelko.html", "<html>help</html>", 0644);
        put_file(medium / "images/main.png", "picture", 0644);
    }

    // Start window OK, folder window OK with the default folders.
    static void through_the_folders(SetupWizard& wizard) {
        // Failed checks return only from this helper, so each caller tests `currentTestFailed()`
        // before using the copy window, which may not exist.
        wizard.start();
        QVERIFY(wizard.start_window()->isVisible());
        test::click(wizard.start_window(), "OK");
        QVERIFY(!wizard.start_window()->isVisible());
        QVERIFY(wizard.setei_window() && wizard.setei_window()->isVisible());
        test::click(wizard.setei_window(), "Command1");
        QVERIFY(!wizard.setei_window()->isVisible());
        QVERIFY(wizard.copy_window() && wizard.copy_window()->isVisible());
    }

private slots:
    void a_complete_installation() {
        test::TestPrefix prefix;
        Medium medium;
        fill(medium);
        // An older installation's program, which is replaced.
        put_file(prefix / "drive_c/Pelko/Pelko", "old", 0644);

        // "/nonexistent" holds no sources. The files are found only through the PELKO_SETUP_SOURCE
        // that Medium set.
        SetupWizard wizard(Host::from_environment(), SetupSources::find("/nonexistent"));
        QSignalSpy finished(&wizard, &SetupWizard::finished);
        through_the_folders(wizard);
        if (QTest::currentTestFailed()) return;
        // Created before the click, so the final modal message is answered inside its own event
        // loop.
        test::MessageBoxAnswer message(QMessageBox::Ok);
        test::click(wizard.copy_window(), "OK");

        QVERIFY(message.seen());
        QCOMPARE(message.title, QString("終了"));
        QCOMPARE(message.icon, QMessageBox::Information);
        QCOMPARE(message.text, QString("セットアップが終了しました．"));
        QCOMPARE(finished.count(), 1);
        // `finished` carries 0 here. A missing source or a failed folder gives 1, and cancelling
        // also gives 0.
        QCOMPARE(finished.at(0).at(0).toInt(), 0);

        CopyWindow* copy = wizard.copy_window();
        QVERIFY(!copy->isVisible());
        // When copying is done, both buttons are hidden and the label keeps the copying text.
        QVERIFY(copy->findChild<QPushButton*>("OK")->isHidden());
        QVERIFY(copy->findChild<QPushButton*>("stop")->isHidden());
        QCOMPARE(copy->findChild<QLabel*>("Label1")->text(),
                 QString("Pelkoをコピーしています．．．"));

        // The old 0644 program holding "old" is replaced, and the medium's 0755 mode is carried
        // over.
        QCOMPARE(read_file(prefix / "drive_c/Pelko/Pelko").value_or("<missing>"),
                 std::string("the main program"));
        QCOMPARE(mode_of(prefix / "drive_c/Pelko/Pelko"), mode_t{0755});
        QCOMPARE(read_file(prefix / "drive_c/Pelko/Help/Pelko.html").value_or("<missing>"),
                 std::string("<html>help</html>"));
        QCOMPARE(read_file(prefix / "drive_c/Pelko/Help/images/main.png").value_or("<missing>"),
                 std::string("picture"));
        QCOMPARE(prefix.settings_bytes().size(), std::size_t{356});
    }

    // Each row removes one source and names a file that must still be copied.
    void a_missing_source_is_reported_and_the_rest_copied_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("copied");
        QTest::newRow("main program") << "Pelko"
                                      << "drive_c/Pelko/Help/Pelko.html";
        QTest::newRow("help file") << "Pelko.html"
                                   << "drive_c/Pelko/Pelko";
    }

    void a_missing_source_is_reported_and_the_rest_copied() {
        QFETCH(QString, missing);
        QFETCH(QString, copied);
        test::TestPrefix prefix;
        Medium medium;
        fill(medium);
        fs::remove(medium / qPrintable(missing));

        SetupWizard wizard(Host::from_environment(), SetupSources::find("/nonexistent"));
        QSignalSpy finished(&wizard, &SetupWizard::finished);
        through_the_folders(wizard);
        if (QTest::currentTestFailed()) return;
        test::MessageBoxAnswer message(QMessageBox::Ok);
        test::click(wizard.copy_window(), "OK");

        QVERIFY(message.seen());
        QCOMPARE(message.title, QString("終了"));
        QCOMPARE(message.icon, QMessageBox::Warning);
        // A warning replaces the completion text, and the message names the missing source's full
        // path.
        QVERIFY(!message.text.contains("セットアップが終了しました．"));
        const QString source = QString::fromStdString((medium / qPrintable(missing)).string());
        QCOMPARE(message.text.count(source), 1);  // the program's two copies make one line
        QVERIFY(fs::is_regular_file(prefix / copied.toStdString()));
        QVERIFY(!fs::exists(prefix / "drive_c/Pelko" / missing.toStdString()));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
    }

    // The folder step has already run, so its settings and folders remain after Yes to the stop
    // question. Nothing has been copied.
    void cancelling_in_the_copy_window_leaves_settings_and_folders() {
        test::TestPrefix prefix;
        Medium medium;
        fill(medium);
        SetupWizard wizard(Host::from_environment(), SetupSources::find("/nonexistent"));
        QSignalSpy finished(&wizard, &SetupWizard::finished);
        through_the_folders(wizard);
        if (QTest::currentTestFailed()) return;

        test::MessageBoxAnswer question(QMessageBox::Yes);
        test::click(wizard.copy_window(), "stop");
        QVERIFY(question.seen());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 0);

        // "C:\Pelko\data\kol_den1\" is 23 bytes, so seven spaces pad it to the 30-byte field at
        // 150.
        QCOMPARE(prefix.settings_bytes().substr(150, 30),
                 std::string("C:\\Pelko\\data\\kol_den1\\       "));
        QVERIFY(fs::is_directory(prefix / "drive_c/Pelko/data/kol_den1/2000"));
        QVERIFY(fs::is_directory(prefix / "drive_c/Pelko/Help"));
        QVERIFY(!fs::exists(prefix / "drive_c/Pelko/Pelko"));
        QVERIFY(!fs::exists(prefix / "drive_c/Pelko/Help/Pelko.html"));
    }

    // The settings file and the work folder cannot be made, yet the copy still runs. Both failures
    // reach the final warning, and `finished` carries 1.
    void what_the_folder_step_could_not_do_is_in_the_final_message() {
        test::TestPrefix prefix;
        Medium medium;
        fill(medium);
        // Files where the Windows folder and the work folder should be.
        put_file(prefix / "drive_c/WINDOWS", "file", 0644);
        put_file(prefix / "drive_c/Pelko/Sagyou", "file", 0644);

        SetupWizard wizard(Host::from_environment(), SetupSources::find("/nonexistent"));
        QSignalSpy finished(&wizard, &SetupWizard::finished);
        through_the_folders(wizard);
        if (QTest::currentTestFailed()) return;
        test::MessageBoxAnswer message(QMessageBox::Ok);
        test::click(wizard.copy_window(), "OK");

        QVERIFY(message.seen());
        QCOMPARE(message.icon, QMessageBox::Warning);
        QVERIFY2(message.text.contains("設定ファイル") &&
                     message.text.contains(QString::fromStdString(prefix.settings_file().string())),
                 qPrintable(message.text));
        QVERIFY2(message.text.contains("C:\\Pelko\\Sagyou\\"), qPrintable(message.text));
        QVERIFY(fs::is_regular_file(prefix / "drive_c/Pelko/Pelko"));
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
    }

    // With Pelko.html beside the setup program, both folders are that folder. From usr/bin, the
    // help is found under usr/share/pelko/help.
    void the_sources_are_found_beside_the_setup_program_or_where_it_is_installed() {
        QTemporaryDir dir;
        const fs::path root = dir.path().toStdString();
        put_file(root / "medium/Pelko.html", "help", 0644);
        put_file(root / "usr/share/pelko/help/Pelko.html", "help", 0644);
        fs::create_directories(root / "usr/bin");

        SetupSources beside = SetupSources::find(root / "medium");
        QCOMPARE(beside.program_dir, root / "medium");
        QCOMPARE(beside.help_dir, root / "medium");

        SetupSources installed = SetupSources::find(root / "usr/bin");
        QCOMPARE(installed.program_dir, root / "usr/bin");
        QCOMPARE(installed.help_dir, root / "usr/share/pelko/help");

        qputenv("PELKO_SETUP_SOURCE", QByteArray::fromStdString((root / "medium").string()));
        SetupSources overridden = SetupSources::find(root / "usr/bin");
        // Unset before the comparisons, so a failing QCOMPARE cannot leave the variable set for
        // later tests.
        qunsetenv("PELKO_SETUP_SOURCE");
        QCOMPARE(overridden.program_dir, root / "medium");
        QCOMPARE(overridden.help_dir, root / "medium");
    }
};

}  // namespace pelko

// Run through the shared window-test main under this class name.
PELKO_WINDOW_TEST(pelko::SetupCourseTest)
#include "test_setup_course.moc"
