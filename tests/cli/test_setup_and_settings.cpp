/*
 * Runs run_cli with captured streams against a temporary prefix. It checks that setup writes
 * KIV.INI under drive_c/WINDOWS and that settings prints its fields. It also checks how setup
 * treats an existing file: a non-empty one is kept, --force backs it up and replaces it, and an
 * empty one is simply rewritten.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_app.h"
#include "common/host/record_file.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// Bundles the exit code with the text written to each stream, so every call starts from empty
// streams.
CliRun cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = run_cli(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(CliSetup, SetupThenSettingsShowsTheDefaultsAndZeroReservedBytes) {
    test::TempDir dir;
    const std::string prefix = dir.path().string();
    ASSERT_EQ(cli({"--prefix", prefix, "setup"}).code, 0);
    const auto ini = read_file(dir.path() / "drive_c/WINDOWS/KIV.INI");
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->size(), 356u);

    const CliRun shown = cli({"--prefix", prefix, "settings"});
    EXPECT_EQ(shown.code, 0);
    // settings prints one line per field, name then tab then value; folder values end in a
    // backslash, and reserved runs are shown by offset and zero-byte count.
    EXPECT_NE(shown.out.find("den1_folder\tC:\\Pelko\\data\\kol_den1\\\n"), std::string::npos);
    EXPECT_NE(shown.out.find("help_folder\tC:\\Pelko\\Help\\\n"), std::string::npos);
    EXPECT_NE(shown.out.find("reserved@90\t30 zero bytes"), std::string::npos);
    EXPECT_NE(shown.out.find("reserved@330\t26 zero bytes"), std::string::npos);
}

TEST(CliSetup, ASettingsFileThatHoldsSomethingIsKeptUnlessForced) {
    test::TempDir dir;
    const std::string prefix = dir.path().string();
    const auto ini = dir.path() / "drive_c/WINDOWS/KIV.INI";
    const auto backup = dir.path() / "drive_c/WINDOWS/KIV.INI.bak";
    ASSERT_EQ(cli({"--prefix", prefix, "setup"}).code, 0);
    // The user's own folder for the archives.
    std::string mine = *read_file(ini);
    std::string archives = "D:\\Mine\\Lzh\\";
    // Padding with spaces to 30 bytes makes the replace overwrite exactly the field that starts at
    // byte 30, leaving the file's length unchanged.
    archives.resize(30, ' ');
    mine.replace(30, archives.size(), archives);  // archive_folder's field
    ASSERT_TRUE(write_file_atomically(ini, mine));

    const CliRun kept = cli({"--prefix", prefix, "setup"});
    EXPECT_EQ(kept.code, 0) << kept.err;
    EXPECT_NE(kept.out.find("Kept the settings file"), std::string::npos) << kept.out;
    EXPECT_EQ(read_file(ini).value_or(""), mine);
    // Drive D: maps to drive_d under the prefix, and the folder the kept file names is created
    // there.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "drive_d/Mine/Lzh"))
        << "the folders the kept file names are created";
    EXPECT_FALSE(std::filesystem::exists(backup));

    const CliRun forced = cli({"--prefix", prefix, "setup", "--force"});
    EXPECT_EQ(forced.code, 0) << forced.err;
    // --force moves the old file to KIV.INI.bak and writes the defaults again at full length.
    EXPECT_EQ(read_file(backup).value_or(""), mine);
    EXPECT_NE(read_file(ini).value_or(""), mine);
    EXPECT_EQ(read_file(ini).value_or("").size(), 356u);

    // A second --force replaces the older backup with the file it moves aside.
    const std::string defaults = *read_file(ini);
    EXPECT_EQ(cli({"--prefix", prefix, "setup", "--force"}).code, 0);
    EXPECT_EQ(read_file(backup).value_or(""), defaults);

    // An empty file counts as none: written without a backup.
    std::filesystem::remove(backup);
    ASSERT_TRUE(write_file_atomically(ini, ""));
    EXPECT_EQ(cli({"--prefix", prefix, "setup"}).code, 0);
    EXPECT_EQ(read_file(ini).value_or("").size(), 356u);
    EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST(CliSetup, SettingsWithoutAFileAndUsageErrorsFail) {
    test::TempDir dir;
    EXPECT_EQ(cli({"--prefix", dir.path().string(), "settings"}).code, 1);
    // A failing settings call leaves the prefix untouched and creates no drive_c folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "drive_c"));
    EXPECT_EQ(cli({"no-such-verb"}).code, 2);
    // An unknown verb and an empty argument list are both usage errors.
    EXPECT_EQ(cli({}).code, 2);
}

}  // namespace
}  // namespace pelko
