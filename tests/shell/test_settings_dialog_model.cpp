/*
 * Tests SettingsDialogModel, which loads the settings record behind the settings dialog into an
 * array of text boxes and writes the defaults when no file is stored. On save it trims and
 * normalises the boxes, refuses a folder that does not fit its field, writes the record and
 * creates the folders. Each test gets a fresh temporary directory that Host maps drive paths into,
 * and the model is bound to the fixture's record, so the record in memory can be checked beside
 * the bytes on disk. The load and save results are turned into the dialog's wording through
 * message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/host/host.h"
#include "common/host/record_file.h"
#include "common/settings/settings_file.h"
#include "shell/settings_dialog_model.h"
#include "support/temp_dir.h"
#include "wording/folder_messages.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// What the settings dialog shows after a save.
std::string message(const SettingsDialogSave& saved) {
    // Words a save result as the settings dialog would show it, from the refused row, whether the
    // file was written and the folders that could not be created. The save test expects an empty
    // string when there is nothing to report.
    return folder_save_message(saved.refused, saved.settings_written, saved.failed_folders,
                               FolderDialog::settings);
}

class SettingsDialogModelTest : public ::testing::Test {
protected:
    // A settings file that read_file cannot read comes back as an empty string, so tests compare
    // bytes without checking first that the file exists.
    std::string file_bytes() const { return read_file(host.settings_file()).value_or(""); }
    void put_file_bytes(const std::string& bytes) const {
        // The parent folders are created first, and binary mode keeps the bytes exactly as given,
        // with no line-end translation.
        fs::create_directories(host.settings_file().parent_path());
        std::ofstream(host.settings_file(), std::ios::binary) << bytes;
    }

    test::TempDir dir;
    // Maps drive paths into the temporary directory. The second argument is the Windows folder;
    // the unwritable-file test relies on the settings file being placed under it.
    Host host{dir.path(), "C:\\WINDOWS"};
    SettingsRecord settings;
    // Declared after host and settings so both exist when the model is built, and the model writes
    // its loads and saves through to settings.
    SettingsDialogModel model{host, settings};
};

TEST_F(SettingsDialogModelTest, FirstOpenWritesTheDefaultsWithTheHelpFolderWithoutItsBackslash) {
    const SettingsDialogLoad loaded = model.load();

    EXPECT_TRUE(loaded.defaults_written);
    EXPECT_TRUE(loaded.defaults_saved);
    const std::string bytes = file_bytes();
    ASSERT_EQ(bytes.size(), kSettingsRecordLength);
    const SettingsRecord stored = SettingsRecord::from_bytes(bytes);
    // Every default folder keeps its final backslash except the help folder, which is stored
    // without one. Its box shows it the same way.
    EXPECT_EQ(stored.folder(Folder::help_folder), "C:\\Pelko\\Help");
    EXPECT_EQ(stored.den2_folder(), "C:\\Pelko\\data\\kol_den2\\");
    EXPECT_EQ(settings, stored);  // the record in memory is the one written
    EXPECT_EQ(model.boxes[dialog_row(Folder::help_folder)], "C:\\Pelko\\Help");
    EXPECT_EQ(model.boxes[0], "C:\\Pelko\\");
}

TEST_F(SettingsDialogModelTest, AStoredFileIsShownFieldByFieldTrimmedAndNotRewritten) {
    SettingsRecord record = SettingsRecord::defaults();
    record.set_folder(Folder::archive_folder, "D:\\\x8b\xa3\x94\x6e\\");  // D:\競馬\ .
    put_file_bytes(std::string(record.bytes()));

    const SettingsDialogLoad loaded = model.load();

    EXPECT_FALSE(loaded.defaults_written);
    // The box holds the field as text for the dialog: the code page 932 bytes of the record become
    // UTF-8, and the field's trailing blanks are dropped.
    const std::string archive = model.boxes[dialog_row(Folder::archive_folder)];
    EXPECT_EQ(archive, "D:\\競馬\\");
    EXPECT_EQ(settings, record);
}

TEST_F(SettingsDialogModelTest, AFileOfAFewBytesCountsAsNotEmpty) {
    // Six bytes, far short of a record, still count as a stored file. Load neither rewrites it nor
    // falls back to the defaults; box 0 takes the bytes that are there, and box 1, which lies past
    // the end of the data, is empty.
    put_file_bytes("C:\\X\\");
    const SettingsDialogLoad loaded = model.load();
    EXPECT_FALSE(loaded.defaults_written);
    EXPECT_EQ(file_bytes(), "C:\\X\\");
    EXPECT_EQ(model.boxes[0], "C:\\X\\");
    EXPECT_EQ(model.boxes[1], "");
}

TEST_F(SettingsDialogModelTest,
       SavingWithoutAnEditWritesTheSameBytesWhenEveryFolderEndsInABackslash) {
    SettingsRecord record = SettingsRecord::defaults();
    record.set_folder(Folder::archive_folder, "D:\\\x8b\xa3\x94\x6e\\");  // D:\競馬\ .
    // A full field, and reserved bytes that are not blank.
    record.set_folder(Folder::work_folder, "C:\\abcdefghijklmnopqrstuvwxyz\\");
    std::string bytes(record.bytes());
    // A non-blank byte three from the end of the record is reserved space, and the save must carry
    // it through untouched.
    bytes[kSettingsRecordLength - 3] = '\x7f';
    put_file_bytes(bytes);

    model.load();
    const SettingsDialogSave saved = model.save();

    EXPECT_TRUE(saved.saved());
    // The bytes come back equal because each folder already ends in a backslash, so normalising
    // changes nothing. The work folder fills its field exactly, with 3 + 26 + 1 = 30 bytes.
    EXPECT_EQ(file_bytes(), bytes);
}

TEST_F(SettingsDialogModelTest, RestoringDefaultsFillsTheBoxesAndSavesNothing) {
    // An all-default-constructed record is stored, so load puts that record into memory and
    // restore_defaults can be seen to change only the boxes.
    put_file_bytes(std::string(SettingsRecord().bytes()));
    model.load();
    const std::string before = file_bytes();

    model.restore_defaults();

    EXPECT_EQ(model.boxes[dialog_row(Folder::help_folder)], "C:\\Pelko\\Help\\");
    EXPECT_EQ(model.boxes[dialog_row(Folder::kis_folder)], "C:\\Pelko\\data\\kol_kis\\");
    EXPECT_EQ(file_bytes(), before);
    // Neither the file nor the record in memory changes until save is called.
    EXPECT_EQ(settings, SettingsRecord());
}

TEST_F(SettingsDialogModelTest, SaveNormalisesTheBoxesKeepsReservedBytesAndCreatesEveryLevel) {
    std::string bytes(SettingsRecord::defaults().bytes());
    // Marks two stretches that no box maps to, and the tail appends bytes past the record's
    // length. The save must write all three back as they were.
    bytes.replace(90, 5, "KEEP1");
    bytes.replace(340, 5, "KEEP2");
    put_file_bytes(bytes + "tail");
    model.load();
    model.restore_defaults();
    // Blanks are trimmed from both ends and a final backslash is added, so this box becomes
    // D:\races\data\kol_den1\. An empty box becomes a lone backslash.
    model.boxes[dialog_row(Folder::den1_folder)] = "  D:\\races\\data\\kol_den1 ";
    model.boxes[dialog_row(Folder::uma_folder)] = "";

    const SettingsDialogSave saved = model.save();

    EXPECT_TRUE(saved.saved());
    EXPECT_EQ(message(saved), "");
    EXPECT_EQ(model.boxes[dialog_row(Folder::den1_folder)], "D:\\races\\data\\kol_den1\\");
    EXPECT_EQ(model.boxes[dialog_row(Folder::uma_folder)], "\\");  // the root: nothing to create
    const std::string stored = file_bytes();
    EXPECT_EQ(stored.substr(90, 5), "KEEP1");
    EXPECT_EQ(stored.substr(340, 5), "KEEP2");
    EXPECT_EQ(stored.substr(kSettingsRecordLength), "tail");
    EXPECT_EQ(SettingsRecord::from_bytes(stored).den1_folder(), "D:\\races\\data\\kol_den1\\");
    EXPECT_EQ(settings.den1_folder(), "D:\\races\\data\\kol_den1\\");
    // Save creates every level of each folder path inside the temporary tree, down to
    // D:\races\data\kol_den1\.
    EXPECT_TRUE(fs::is_directory(host.to_host("D:\\races\\data\\kol_den1\\")));
    EXPECT_TRUE(fs::is_directory(host.to_host("C:\\Pelko\\data\\kol_kis\\")));
    EXPECT_TRUE(fs::is_directory(host.to_host("C:\\Pelko\\Help\\")));
}

TEST_F(SettingsDialogModelTest, FoldersThatCannotBeCreatedAreNamedInCreationOrder) {
    model.load();
    fs::create_directories(host.to_host("C:\\"));
    // A plain file named blocked makes every folder path under it impossible to create.
    std::ofstream(host.to_host("C:\\blocked")) << "a file, not a folder";
    model.boxes[dialog_row(Folder::sei2_folder)] = "C:\\blocked\\sei2\\";
    model.boxes[dialog_row(Folder::uma_folder)] = "C:\\blocked\\uma\\";
    // The boxes are edited in the order sei2, uma, sei1, but the failures are expected back as
    // sei1, uma, sei2: the order in which the model creates folders, not the order of the edits.
    model.boxes[dialog_row(Folder::sei1_folder)] = "C:\\blocked\\sei1\\";

    const SettingsDialogSave saved = model.save();

    // Folders that cannot be created do not stop the record being saved; they are only reported.
    EXPECT_TRUE(saved.saved());
    std::vector<std::string> failed;
    for (const Error& folder : saved.failed_folders) failed.push_back(folder.value);
    EXPECT_EQ(failed, (std::vector<std::string>{"C:\\blocked\\sei1\\", "C:\\blocked\\uma\\",
                                                "C:\\blocked\\sei2\\"}));
    EXPECT_EQ(message(saved),
              "次のフォルダを作成できませんでした．\nC:\\blocked\\sei1\\\nC:\\blocked\\uma\\\n"
              "C:\\blocked\\sei2\\");
}

TEST_F(SettingsDialogModelTest, AFolderThatDoesNotFitIsRefusedNamingItsRowAndNothingIsSaved) {
    struct Case {
        Folder folder;
        std::string box;
        bool refused;
    };
    const Case cases[] = {
        {Folder::work_folder, "C:\\" + std::string(26, 'a'), false},  // 30 bytes once normalised
        {Folder::work_folder, "C:\\" + std::string(27, 'a'), true},   // 31 bytes once normalised
        {Folder::kis_folder, "C:\\" + std::string(27, 'a') + "\\", true},
        {Folder::help_folder, "C:\\馬馬馬馬馬馬馬馬馬馬馬馬馬\\", false},  // 30 bytes
        {Folder::help_folder, "C:\\馬馬馬馬馬馬馬馬馬馬馬馬馬x\\", true},  // 31 bytes
        {Folder::archive_folder, "C:\\\xF0\x9F\x90\x8E\\", true},          // no code page 932 code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        SettingsRecord memory;
        // Each case gets its own model and record, so a refusal is checked against the file and
        // memory as they stood just before its save. A case that fits is saved, and the next case
        // loads that file.
        SettingsDialogModel dialog(host, memory);
        dialog.load();
        const std::string before = file_bytes();
        const SettingsRecord memory_before = memory;
        const std::size_t row = dialog_row(c.folder);
        dialog.boxes[row] = c.box;

        const SettingsDialogSave saved = dialog.save();

        if (!c.refused) {
            EXPECT_TRUE(saved.saved());
            continue;
        }
        ASSERT_TRUE(saved.refused_row().has_value());
        EXPECT_EQ(*saved.refused_row(), row);
        EXPECT_FALSE(saved.saved());
        // The message names the refused row by its label in the settings dialog.
        EXPECT_NE(message(saved).find(std::string(folder_label(c.folder, FolderDialog::settings))),
                  std::string::npos);
        // A refusal leaves both the file on disk and the record in memory as they were.
        EXPECT_EQ(file_bytes(), before);
        EXPECT_EQ(memory, memory_before);
    }
}

TEST_F(SettingsDialogModelTest, AnUnwritableSettingsFileIsReportedButTheRecordInMemoryChanges) {
    // The Windows folder is a file, so the settings file cannot be written.
    fs::create_directories(host.to_host("C:\\"));
    std::ofstream(host.to_host("C:\\WINDOWS")) << "x";

    const SettingsDialogLoad loaded = model.load();
    EXPECT_FALSE(loaded.defaults_written);
    // defaults_saved carries the write error, which settings_not_written_message turns into text.
    // Nothing counts as written.
    ASSERT_FALSE(loaded.defaults_saved);
    EXPECT_NE(settings_not_written_message(loaded.defaults_saved.error())
                  .find("設定を記憶できませんでした"),
              std::string::npos);

    model.boxes[dialog_row(Folder::den1_folder)] = "C:\\races\\";
    const SettingsDialogSave saved = model.save();
    EXPECT_FALSE(saved.saved());
    EXPECT_FALSE(saved.refused_row().has_value());
    EXPECT_NE(message(saved).find("設定を記憶できませんでした"), std::string::npos);
    // Even though the file cannot be written, save still updates the record in memory and creates
    // the folders. It reports only the failed write, with no refused row.
    EXPECT_EQ(settings.den1_folder(), "C:\\races\\");
    EXPECT_TRUE(fs::is_directory(host.to_host("C:\\races\\")));
}

}  // namespace
}  // namespace pelko
