// The first start without a settings file: Pelko offers the default installation before the
// rest of its start-up; はい makes what `pelko-cli setup` makes, いいえ goes on as before.

#include <QLineEdit>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/host/host.h"
#include "common/host/record_file.h"
#include "common/settings/folder_install.h"
#include "gui/kensyou_window.h"
#include "gui/main_fm.h"
#include "gui/year_frame.h"
#include "gui_fixture.h"
#include "support/temp_dir.h"
#include "support/window_tests.h"

using namespace pelko;

namespace {

// The exact question start-up asks; the tests compare the first message box against it, so any
// change to its wording must also be made here.
const QString kNoSettings =
    QStringLiteral("設定ファイルがありません．標準のフォルダで設定しますか？");

// Every file and folder below `root`, relative to it, with each file's bytes.
std::map<std::string, std::string> tree(const std::filesystem::path& root) {
    // Folders map to "/" and files to their bytes, so an empty folder and an empty file still
    // count as different entries.
    std::map<std::string, std::string> entries;
    // A prefix that was never created gives an empty map, which the "No" test reads as nothing
    // written; the directory iterator would throw on a missing root.
    if (!std::filesystem::exists(root)) return entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // Keys come from path::string(), so lookups such as "drive_c/WINDOWS/KIV.INI" use the
        // platform's separator.
        const auto name = std::filesystem::relative(entry.path(), root).string();
        entries[name] = entry.is_regular_file() ? read_file(entry.path()).value_or("") : "/";
    }
    return entries;
}

// Pelko on a prefix that holds nothing yet (or what `prepare` puts there), started with the
// given answers to its message boxes.
struct FreshStart {
    // The body runs only after every member, answers included, has been built, so the boxes raised
    // by start_up meet the queued answers.
    explicit FreshStart(QList<QMessageBox::StandardButton> buttons,
                        const std::function<void(const std::filesystem::path&)>& prepare = {})
        : answers(std::move(buttons)) {
        // The prefix is not created here, so without `prepare` the start-up sees no folder at all.
        if (prepare) prepare(dir.path() / "prefix");
        main.start_up();
    }

    test::TempDir dir;
    Host host{dir.path() / "prefix", "C:\\WINDOWS"};
    // The year "2000" given here is what the tests later expect as the current year folder and as
    // the year frame's text.
    AppState app{host, {}, "2000"};
    MainFm main{app};
    test::MessageBoxAnswers answers;
};

}  // namespace

class FirstStartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::prepare_test_application(); }

    void yes_makes_the_default_installation_before_the_start_up() {
        FreshStart start({QMessageBox::Yes});
        const auto& answers = start.answers;

        QCOMPARE(answers.seen().size(), 1);
        const auto& question = answers.seen()[0];
        QCOMPARE(question.title, QStringLiteral("KIV"));
        QCOMPARE(question.text, kNoSettings);
        QCOMPARE(question.icon, QMessageBox::Question);
        // Exactly two buttons are offered; the test answers with one of them.
        QCOMPARE(question.buttons.size(), 2);

        // The same folders and settings file as the one installer makes elsewhere.
        const Host reference(start.dir.path() / "reference", "C:\\WINDOWS");
        // The reference is made by install_folders in a sibling folder, so the GUI's result is
        // compared byte for byte with the installer's.
        QVERIFY(install_folders(reference, default_folder_texts()).ok());
        const auto made = tree(start.host.prefix());
        QVERIFY(made.count("drive_c/WINDOWS/KIV.INI"));
        // Pinning the settings file at 356 bytes keeps an empty or truncated file from passing
        // just because the reference happens to match it.
        QCOMPARE(made.at("drive_c/WINDOWS/KIV.INI").size(), std::size_t{356});
        QVERIFY(made == tree(reference.prefix()));

        // The start-up then reads the new settings: the year folder 2000 is the current one.
        QCOMPARE(start.app.host.current_dir(),
                 start.app.host.to_host(start.app.settings.den1_folder() + "2000\\"));
        // A prediction window exists, so the start-up went on after the installation.
        QVERIFY(start.main.kensyou());
    }

    void no_goes_on_without_settings_and_writes_nothing() {
        FreshStart start({QMessageBox::No});

        QCOMPARE(start.answers.seen().size(), 1);
        QCOMPARE(start.answers.seen()[0].text, kNoSettings);
        // Not even the prefix folder was made.
        QVERIFY(tree(start.host.prefix()).empty());
        QVERIFY(start.main.kensyou());
        // Without settings, the year frame still shows the year passed to AppState.
        QCOMPARE(start.main.kensyou()->year_frame()->Text8()->text(), QStringLiteral("2000"));
    }

    void an_empty_settings_file_is_asked_about_and_replaced() {
        const auto windows = std::filesystem::path("drive_c") / "WINDOWS";
        FreshStart start({QMessageBox::Yes}, [&](const std::filesystem::path& prefix) {
            std::filesystem::create_directories(prefix / windows);
            // Closing the stream at once leaves a zero-length KIV.INI, which is treated like a
            // missing file.
            std::ofstream(prefix / windows / "KIV.INI").close();
        });

        QCOMPARE(start.answers.seen().size(), 1);
        // After "Yes", the empty file has been overwritten with the full 356-byte settings.
        QCOMPARE(read_file(start.host.settings_file()).value_or("").size(), std::size_t{356});
    }

    void a_failed_installation_is_reported_and_the_start_up_goes_on() {
        FreshStart start({QMessageBox::Yes, QMessageBox::Ok},
                         [](const std::filesystem::path& prefix) {
                             // This writes a regular file at the prefix path itself, so no folder
                             // can be created beneath it and the installation fails.
                             std::ofstream(prefix) << "a file where the folders should go";
                         });
        const auto& answers = start.answers;

        // There are two boxes: the question answered Yes, then the warning answered Ok.
        QCOMPARE(answers.seen().size(), 2);
        QCOMPARE(answers.seen()[1].title, QStringLiteral("KIV"));
        QCOMPARE(answers.seen()[1].icon, QMessageBox::Warning);
        // Only the start is compared because the rest of the text carries the error detail; on
        // failure the whole text is printed.
        QVERIFY2(answers.seen()[1].text.startsWith(QStringLiteral("設定を記憶できませんでした")),
                 qPrintable(answers.seen()[1].text));
        QVERIFY(start.main.kensyou());
    }

    void a_settings_file_is_not_asked_about() {
        test::Installation installation;
        AppState app = installation.app_state();
        MainFm main(app);
        // No answers are queued, and the test checks that start-up raised no box at all.
        test::MessageBoxAnswers answers({});
        main.start_up();
        QVERIFY(answers.seen().isEmpty());
    }
};

PELKO_WINDOW_TEST(FirstStartTest)
#include "test_first_start.moc"
