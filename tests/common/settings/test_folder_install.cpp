/*
 * Tests install_folders on a Host rooted in a fresh temporary directory: it normalises the folder
 * texts, refuses the whole set when any one does not fit, and otherwise creates every folder and
 * writes the settings record, with drive paths mapped to host directories by to_host.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/host/host.h"
#include "common/host/record_file.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

class FolderInstall : public ::testing::Test {
protected:
    // True only for a directory at the host path that the Windows path maps to.
    bool exists(const char* windows_path) {
        return std::filesystem::is_directory(host.to_host(windows_path));
    }
    test::TempDir dir;
    Host host{dir.path(), "C:\\WINDOWS"};
};

TEST_F(FolderInstall, DefaultsGiveTheFolderTreeAndYearFoldersOnlyBelowTheRaceCards) {
    const FolderInstallReport report = install_folders(host, default_folder_texts());
    ASSERT_TRUE(report.ok());
    for (const auto& f : kFolderFields) EXPECT_TRUE(exists(std::string(f.default_path).c_str()));
    // For each of these years a folder must exist below kol_den1 and must not exist below
    // kol_sei1.
    for (const char* year : {"1999", "2000", "2001"}) {
        EXPECT_TRUE(exists((std::string("C:\\Pelko\\data\\kol_den1\\") + year).c_str()));
        EXPECT_FALSE(exists((std::string("C:\\Pelko\\data\\kol_sei1\\") + year).c_str()));
    }
    EXPECT_EQ(read_file(host.settings_file()), std::string(SettingsRecord::defaults().bytes()));
}

TEST_F(FolderInstall, OverAnExistingInstallationTheReservedBytesBecomeZero) {
    std::string old(SettingsRecord::defaults().bytes());
    // Bytes 90 to 119 and 330 to 355 are the stretches the defaults leave zero; filling them shows
    // that install rewrites them rather than keeping what the old file held.
    old.replace(90, 30, std::string(30, 'R'));
    old.replace(330, 26, std::string(26, 'S'));
    std::filesystem::create_directories(host.settings_file().parent_path());
    std::ofstream(host.settings_file(), std::ios::binary) << old;

    ASSERT_TRUE(install_folders(host, default_folder_texts()).ok());
    const std::string now = read_file(host.settings_file()).value();
    EXPECT_EQ(now.substr(90, 30), std::string(30, '\0'));
    EXPECT_EQ(now.substr(330, 26), std::string(26, '\0'));
}

TEST_F(FolderInstall, AFolderWithoutItsFinalBackslashIsStoredAndCreatedWithOne) {
    FolderTexts texts = default_folder_texts();
    texts[index_of(Folder::den1_folder)] = "  D:\\races\\data\\kol_den1  ";
    ASSERT_TRUE(install_folders(host, texts).ok());
    EXPECT_EQ(load_settings(host).den1_folder(), "D:\\races\\data\\kol_den1\\");
    EXPECT_TRUE(exists("D:\\races\\data\\kol_den1\\2000"));
}

TEST_F(FolderInstall, APathThatDoesNotFitIsRefusedAndNothingIsWritten) {
    FolderTexts texts = default_folder_texts();
    // This path is 14 + 18 bytes, 33 with its final backslash, more than the 30 a field holds.
    texts[index_of(Folder::kis_folder)] = "C:\\Pelko\\data\\a_rather_long_name";
    const FolderInstallReport report = install_folders(host, texts);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].field, "kis_folder");
    EXPECT_EQ(report.refused[0].code, ErrorCode::folder_too_long);
    // The refusal comes before any write: no settings file, and not even the folders that would
    // fit.
    EXPECT_FALSE(std::filesystem::exists(host.settings_file()));
    EXPECT_FALSE(exists("C:\\Pelko"));
}

}  // namespace
}  // namespace pelko
