// The folder window's OK: the settings file, the folder tree, the year folders, and the
// refusal of folders that do not fit their field.

#include <QLineEdit>
#include <QSignalSpy>
#include <cerrno>

#include "setup/setei_window.h"
#include "setup_test_support.h"
#include "support/window_tests.h"

namespace pelko {

namespace fs = std::filesystem;

namespace {

// Takes the 30-byte folder field that starts at `offset` in the settings record, so offset 150
// gives bytes 150 to 179.
std::string field(const std::string& record, std::size_t offset) {
    return record.substr(offset, 30);
}

// Pads a path with spaces to 30 bytes, the form a folder field is compared in here; `resize` would
// also cut a longer path to 30.
std::string padded(std::string path) {
    path.resize(30, ' ');
    return path;
}

// True at the first subfolder found; files do not count. The tests use it to show that year
// folders were made below the race-card folder only.
bool has_subfolders(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory()) return true;
    }
    return false;
}

}  // namespace

// Each private slot is one QtTest test, and the class is run through PELKO_WINDOW_TEST at the end
// of the file.
class FolderStepTest : public QObject {
    Q_OBJECT

    void set_box(setup::SeteiWindow& w, const char* box, const QString& text) {
        // When the box is missing, QVERIFY2 records the failure and leaves only this helper, so
        // the calling test goes on with its other checks.
        auto* edit = w.findChild<QLineEdit*>(box);
        QVERIFY2(edit, box);
        edit->setText(text);
    }

private slots:
    // Starts from a 356-byte record of 'x' followed by 15 further bytes. OK with the default
    // folders must rewrite the record and leave the bytes behind it as they were.
    void setup_over_an_existing_installation() {
        test::TestPrefix prefix;
        fs::create_directories(prefix / "drive_c/WINDOWS");
        // An old record whose reserved bytes held data, and bytes behind record 1.
        QVERIFY(
            write_file_atomically(prefix.settings_file(), std::string(356, 'x') + "beyond record 1")
                .ok());

        setup::SeteiWindow w(prefix.host());
        QSignalSpy installed(&w, &setup::SeteiWindow::installed);
        w.show();
        // Made before the click: a modal box runs its own event loop inside the click. The polling
        // timer must already be running to press Ok there, and `seen()` stays false if no box came
        // up.
        test::MessageBoxAnswer unexpected(QMessageBox::Ok);
        test::click(&w, "Command1");
        QVERIFY2(!unexpected.seen(), qPrintable(unexpected.text));
        QCOMPARE(installed.count(), 1);
        // A successful OK emits `installed` once and hides the window.
        QVERIFY(!w.isVisible());
        QVERIFY(w.report().settings_written.ok());
        QVERIFY(w.report().failed_folders.empty());

        // 371 bytes is the 356-byte record plus the 15 bytes of "beyond record 1", which must come
        // through unchanged.
        const std::string bytes = prefix.settings_bytes();
        QCOMPARE(bytes.size(), std::size_t{356 + 15});
        QCOMPARE(bytes.substr(356), std::string("beyond record 1"));
        // Folder fields lie at 30-byte steps from 0 to 300. Only the field at 90 and the 26 bytes
        // from 330 are written as zero bytes, even where the old record held 'x'.
        QCOMPARE(field(bytes, 0), padded("C:\\Pelko\\"));
        QCOMPARE(field(bytes, 30), padded("C:\\Pelko\\Lzh\\"));
        QCOMPARE(field(bytes, 60), padded("C:\\Pelko\\Sagyou\\"));
        QCOMPARE(bytes.substr(90, 30), std::string(30, '\0'));
        QCOMPARE(field(bytes, 120), padded("C:\\Pelko\\Help\\"));
        QCOMPARE(field(bytes, 150), padded("C:\\Pelko\\data\\kol_den1\\"));
        QCOMPARE(field(bytes, 180), padded("C:\\Pelko\\data\\kol_sei1\\"));
        QCOMPARE(field(bytes, 210), padded("C:\\Pelko\\data\\kol_uma\\"));
        QCOMPARE(field(bytes, 240), padded("C:\\Pelko\\data\\kol_sei2\\"));
        QCOMPARE(field(bytes, 270), padded("C:\\Pelko\\data\\kol_kis\\"));
        QCOMPARE(field(bytes, 300), padded("C:\\Pelko\\data\\kol_den2\\"));
        QCOMPARE(bytes.substr(330, 26), std::string(26, '\0'));

        // The year folders exist below the race-card folder and nowhere else.
        for (const char* year : {"1999", "2000", "2001"}) {
            // The three year folders exist below the race-card folder kol_den1.
            QVERIFY2(fs::is_directory(prefix / "drive_c/Pelko/data/kol_den1" / year), year);
        }
        // The other data folders are made but are left empty.
        for (const char* store : {"kol_den2", "kol_sei1", "kol_sei2", "kol_uma", "kol_kis"}) {
            const fs::path folder = prefix / "drive_c/Pelko/data" / store;
            QVERIFY2(fs::is_directory(folder), store);
            QVERIFY2(!has_subfolders(folder), store);
        }
        for (const char* folder : {"Lzh", "Sagyou", "Help"}) {
            QVERIFY2(fs::is_directory(prefix / "drive_c/Pelko" / folder), folder);
        }
    }

    // Each row types text into one box and gives the bytes its field must then hold. Surrounding
    // spaces are dropped, a final "\" is added when it is missing, and the text is stored in code
    // page 932.
    void typed_folders_are_normalised_stored_in_their_fields_and_created() {
        const struct {
            const char* box;
            std::size_t offset;
            const char* typed;
            const char* stored;  // code page 932
        } rows[] = {
            {"Text1", 0, "  C:\\p\\prog  ", "C:\\p\\prog\\"},
            {"Text4", 120, "C:\\p\\help\\", "C:\\p\\help\\"},
            {"Text2", 30, "D:\\lzh", "D:\\lzh\\"},
            // 29 bytes as typed, 30 with the final "\".
            {"Text3", 60, "C:\\p\\work\\exactly_thirty_byte", "C:\\p\\work\\exactly_thirty_byte\\"},
            {"Text14", 150, "C:\\races\\data\\kol_den1", "C:\\races\\data\\kol_den1\\"},
            // 競馬 and 表; the second byte of 表 is 0x5C, which is no separator.
            {"Text27", 300, "C:\\競馬\\表", "C:\\\x8B\xA3\x94\x6E\\\x95\x5C\\"},
            {"Text15", 180, "C:\\p\\s1", "C:\\p\\s1\\"},
            {"Text24", 240, "C:\\p\\s2\\", "C:\\p\\s2\\"},
            {"Text16", 210, "C:\\p\\uma ", "C:\\p\\uma\\"},
            {"Text26", 270, "C:\\p\\kis", "C:\\p\\kis\\"},
        };
        test::TestPrefix prefix;
        setup::SeteiWindow w(prefix.host());
        w.show();
        // All boxes are filled before a single OK, so every field is checked in the same record.
        for (const auto& row : rows) set_box(w, row.box, QString::fromUtf8(row.typed));
        test::MessageBoxAnswer unexpected(QMessageBox::Ok);
        test::click(&w, "Command1");
        QVERIFY2(!unexpected.seen(), qPrintable(unexpected.text));
        QVERIFY(w.report().failed_folders.empty());

        const std::string bytes = prefix.settings_bytes();
        // No settings file existed before, so the file holds exactly the 356-byte record.
        QCOMPARE(bytes.size(), std::size_t{356});
        for (const auto& row : rows) {
            QCOMPARE(field(bytes, row.offset), padded(row.stored));
            const QString shown = w.findChild<QLineEdit*>(row.box)->text();
            // The box itself now shows the normalised form, ending in "\" and without outer
            // spaces.
            QVERIFY2(shown.endsWith('\\') && shown == shown.trimmed(), row.box);
        }
        // A drive letter maps to a drive_<letter> folder below the prefix, so "D:\lzh\" becomes
        // drive_d/lzh. Year folder 2000 appears below the typed race-card folder.
        for (const char* folder :
             {"drive_c/p/prog", "drive_c/p/help", "drive_d/lzh",
              "drive_c/p/work/exactly_thirty_byte", "drive_c/races/data/kol_den1/2000",
              "drive_c/競馬/表", "drive_c/p/s1", "drive_c/p/uma"}) {
            QVERIFY2(fs::is_directory(prefix / folder), folder);
        }
        // The kol_den2 field is not the race-card field, so nothing may be made below its folder.
        // The same holds for the program folder.
        QVERIFY(!has_subfolders(prefix / "drive_c/競馬/表"));
        QVERIFY(!has_subfolders(prefix / "drive_c/p/prog"));
    }

    // `named` lists the parts the warning must contain: each refused field's label in 「」, plus the
    // byte count or the character that has no code.
    void a_folder_that_does_not_fit_is_refused_and_nothing_is_saved_data() {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("named");
        // 30 bytes as typed; the final "\" makes 31.
        QTest::newRow("over 30 bytes with the final \\")
            << QStringList{"Text3"} << QStringList{"C:\\Pelko\\Sagyou\\abcdefghijklmn"}
            << QStringList{"「作業領域」", "31バイト"};
        // Cutting at 30 bytes would split デ.
        QTest::newRow("double-byte characters")
            << QStringList{"Text4"} << QStringList{"C:\\競馬データ\\競馬データ\\競馬デ"}
            << QStringList{"「KIVヘルプ」", "32バイト"};
        // The emoji has no code page 932 code, so the warning names the character itself.
        QTest::newRow("no code page 932 code")
            << QStringList{"Text27"} << QStringList{"C:\\data\\😀"}
            << QStringList{"「出馬表(kol_den2)」", "😀"};
        // Both boxes are wrong at once. Text1 is 34 bytes as typed (35 with the final "\"), and 𠮷
        // has no code, so one warning names both fields.
        QTest::newRow("two rows at once")
            << QStringList{"Text1", "Text26"}
            << QStringList{"C:\\a_very_long_program_folder_name", "C:\\騎手\\𠮷"}
            << QStringList{"「KIV本体(Pelko.EXE)」", "「騎手(kol_kis)」", "𠮷"};
    }

    // An old record of 356 'o' bytes must survive a refused OK. `installed` must not be emitted,
    // and the window must stay open.
    void a_folder_that_does_not_fit_is_refused_and_nothing_is_saved() {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, named);
        test::TestPrefix prefix;
        fs::create_directories(prefix / "drive_c/WINDOWS");
        const std::string old_record(356, 'o');
        QVERIFY(write_file_atomically(prefix.settings_file(), old_record).ok());

        setup::SeteiWindow w(prefix.host());
        QSignalSpy installed(&w, &setup::SeteiWindow::installed);
        w.show();
        // `qPrintable` yields a pointer into a temporary that lives only to the end of this
        // statement, which is long enough for `set_box` to look up the box.
        for (int i = 0; i < boxes.size(); ++i) set_box(w, qPrintable(boxes[i]), typed[i]);
        // Ok closes the expected warning.
        test::MessageBoxAnswer answer(QMessageBox::Ok);
        test::click(&w, "Command1");

        QVERIFY(answer.seen());
        QCOMPARE(answer.title, QString("KIV"));
        QCOMPARE(answer.icon, QMessageBox::Warning);
        for (const QString& part : named) QVERIFY2(answer.text.contains(part), qPrintable(part));
        QCOMPARE(installed.count(), 0);
        QVERIFY(w.isVisible());
        QCOMPARE(prefix.settings_bytes(), old_record);
        // Only drive_c/WINDOWS, made by this test, may exist below the prefix, which shows that no
        // folder was made before the refusal.
        for (const auto& entry : fs::directory_iterator(prefix.root())) {
            QCOMPARE(entry.path().filename().string(), std::string("drive_c"));
        }
        for (const auto& entry : fs::directory_iterator(prefix / "drive_c")) {
            QCOMPARE(entry.path().filename().string(), std::string("WINDOWS"));
        }
    }

    // A plain file stands where the Windows folder and the archive folder Lzh belong. OK must
    // still finish, emitting `installed`, and report both failures.
    void what_cannot_be_written_is_reported_and_the_rest_is_done() {
        test::TestPrefix prefix;
        // A file where the Windows folder and the archive folder should be.
        fs::create_directories(prefix / "drive_c/Pelko");
        QVERIFY(write_file_atomically(prefix / "drive_c/WINDOWS", "file").ok());
        QVERIFY(write_file_atomically(prefix / "drive_c/Pelko/Lzh", "file").ok());

        setup::SeteiWindow w(prefix.host());
        QSignalSpy installed(&w, &setup::SeteiWindow::installed);
        w.show();
        test::MessageBoxAnswer unexpected(QMessageBox::Ok);
        test::click(&w, "Command1");
        QVERIFY2(!unexpected.seen(), qPrintable(unexpected.text));
        QCOMPARE(installed.count(), 1);
        // The settings file cannot be written below a file, so the report says so.
        QVERIFY(!w.report().settings_written);
        // The folder is named as entered, and the level that failed says why.
        QCOMPARE(w.report().failed_folders.size(), std::size_t(1));
        // The one failed folder keeps the text as typed, the field name, and the host path of the
        // level that failed. Its `os_error` is EEXIST because a file already has that name.
        const Error& failed = w.report().failed_folders[0];
        QCOMPARE(failed.code, ErrorCode::cannot_make_folder);
        QCOMPARE(failed.value, std::string("C:\\Pelko\\Lzh\\"));
        QCOMPARE(failed.field, std::string("archive_folder"));
        QCOMPARE(failed.path, (prefix / "drive_c/Pelko/Lzh").string());
        QCOMPARE(failed.os_error, EEXIST);
        // The report still carries the record that would have been written.
        QCOMPARE(w.report().record.folder(Folder::den1_folder),
                 std::string("C:\\Pelko\\data\\kol_den1\\"));
        // The folders that could be made were still made, year folders included.
        QVERIFY(fs::is_directory(prefix / "drive_c/Pelko/Sagyou"));
        QVERIFY(fs::is_directory(prefix / "drive_c/Pelko/data/kol_den1/2001"));
    }
};

}  // namespace pelko

// The shared window-test main runs this class when its first argument names it.
PELKO_WINDOW_TEST(pelko::FolderStepTest)
#include "test_folder_step.moc"
