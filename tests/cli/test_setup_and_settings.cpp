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

CliRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = run_cli(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(CliSetup, SetupThenSettingsShowsTheDefaultsAndZeroReservedBytes) {
    test::TempDir dir;
    const std::string prefix = dir.path().string();
    ASSERT_EQ(run({"--prefix", prefix, "setup"}).code, 0);
    const auto ini = read_file(dir.path() / "drive_c/WINDOWS/KIV.INI");
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->size(), 356u);

    const CliRun shown = run({"--prefix", prefix, "settings"});
    EXPECT_EQ(shown.code, 0);
    EXPECT_NE(shown.out.find("den1_folder\tC:\\Pelko\\data\\kol_den1\\\n"), std::string::npos);
    EXPECT_NE(shown.out.find("help_folder\tC:\\Pelko\\Help\\\n"), std::string::npos);
    EXPECT_NE(shown.out.find("reserved@90\t30 zero bytes"), std::string::npos);
    EXPECT_NE(shown.out.find("reserved@330\t26 zero bytes"), std::string::npos);
}

TEST(CliSetup, SettingsWithoutAFileAndUsageErrorsFail) {
    test::TempDir dir;
    EXPECT_EQ(run({"--prefix", dir.path().string(), "settings"}).code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "drive_c"));
    EXPECT_EQ(run({"no-such-verb"}).code, 2);
    EXPECT_EQ(run({}).code, 2);
}

}  // namespace
}  // namespace pelko
