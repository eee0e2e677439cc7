/*
 * Tests SettingsRecord, a 356-byte record of 30-byte space-padded folder slots and zero-filled
 * reserved bytes, and how it is loaded and saved through a Host. Loading reads as many bytes as
 * the file has; saving pads a short file to full length and keeps the bytes the record does not
 * set, such as reserved data and a longer file's tail.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/host/host.h"
#include "common/host/record_file.h"
#include "common/settings/settings_file.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    void write_raw(const std::string& bytes) {
        std::filesystem::create_directories(host.settings_file().parent_path());
        std::ofstream(host.settings_file(), std::ios::binary) << bytes;
    }
    // "<missing>" makes an absent file fail a comparison instead of reading as an empty record.
    std::string raw() { return read_file(host.settings_file()).value_or("<missing>"); }

    test::TempDir dir;
    Host host{dir.path(), "C:\\WINDOWS"};
};

TEST_F(SettingsFile, FieldsSitAtTheirOffsets) {
    const std::string bytes(SettingsRecord::defaults().bytes());
    // Eleven 30-byte slots fill bytes 0 to 329 and 26 reserved bytes follow; the slot at 90 is
    // reserved too.
    ASSERT_EQ(bytes.size(), 356u);
    EXPECT_EQ(bytes.substr(0, 30), "C:\\Pelko\\" + std::string(21, ' '));
    EXPECT_EQ(bytes.substr(120, 30), "C:\\Pelko\\Help\\" + std::string(16, ' '));
    EXPECT_EQ(bytes.substr(300, 30), "C:\\Pelko\\data\\kol_den2\\" + std::string(7, ' '));
    EXPECT_EQ(bytes.substr(90, 30), std::string(30, '\0'));
    EXPECT_EQ(bytes.substr(330, 26), std::string(26, '\0'));
}

TEST_F(SettingsFile, AMissingFileReadsBlankAndIsNotCreated) {
    const SettingsRecord record = load_settings(host);
    EXPECT_EQ(record.work_folder(), "");
    EXPECT_TRUE(settings_file_is_empty(host));
    EXPECT_FALSE(std::filesystem::exists(host.settings_file()));
}

TEST_F(SettingsFile, OddFileSizesReadAsFarAsTheyGoAndASaveKeepsEverythingElse) {
    std::string full(SettingsRecord::defaults().bytes());
    full.replace(90, 30, std::string(30, 'R'));  // reserved bytes that hold data
    // The program folder is the slot at 0 and the work folder the slot at 60: 100 bytes hold both
    // whole, 70 bytes give the work folder only its first ten, and folder() and work_folder() drop
    // the space padding.
    struct Case {
        std::string bytes;
        std::string program_folder;
        std::string work_folder;
    } cases[] = {
        {full.substr(0, 100), "C:\\Pelko\\", "C:\\Pelko\\Sagyou\\"},
        {full.substr(0, 70), "C:\\Pelko\\", "C:\\Pelko\\S"},
        {full + "tail bytes", "C:\\Pelko\\", "C:\\Pelko\\Sagyou\\"},
    };
    for (const auto& c : cases) {
        write_raw(c.bytes);
        EXPECT_FALSE(settings_file_is_empty(host));
        SettingsRecord record = load_settings(host);
        EXPECT_EQ(record.folder(Folder::program_folder), c.program_folder);
        EXPECT_EQ(record.work_folder(), c.work_folder);

        record.set_folder(Folder::archive_folder, "D:\\in\\");
        ASSERT_TRUE(write_settings(host, record).ok());
        std::string expected = c.bytes;
        // A short file is completed with spaces, even where the defaults hold zeros, and the tail
        // of a long file is kept.
        if (expected.size() < 356) expected.resize(356, ' ');
        expected.replace(30, 30, "D:\\in\\" + std::string(24, ' '));
        EXPECT_EQ(raw(), expected) << c.bytes.size() << " bytes";
    }
}

TEST_F(SettingsFile, BytesThatAreNotShiftJisAreKeptAsTheyAre) {
    std::string bytes(SettingsRecord::defaults().bytes());
    // These bytes pass through load and save byte for byte, with no conversion.
    bytes.replace(30, 4, "\xFF\xFE\x80\xA0");
    write_raw(bytes);
    const SettingsRecord record = load_settings(host);
    EXPECT_EQ(record.archive_folder().substr(0, 4), "\xFF\xFE\x80\xA0");
    ASSERT_TRUE(write_settings(host, record).ok());
    EXPECT_EQ(raw(), bytes);
}

TEST(SettingsRecord, APathIsCutAtThirtyBytesNeverInsideACharacter) {
    SettingsRecord record;
    // 28 ASCII bytes then 表 (two bytes, the second 0x5C) fit exactly; one more byte does not.
    const std::string fits = std::string(28, 'a') + "\x95\x5C";
    record.set_folder(Folder::den1_folder, fits);
    EXPECT_EQ(record.den1_folder(), fits);
    record.set_folder(Folder::den1_folder, std::string(29, 'a') + "\x95\x5C");
    // 29 letters and 表 make 31 bytes; 表 cannot be split, so it is dropped and field() shows the
    // slot's raw 30 bytes, padded with a space.
    EXPECT_EQ(record.field(Folder::den1_folder), std::string(29, 'a') + " ");
}

}  // namespace
}  // namespace pelko
