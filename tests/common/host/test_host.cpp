/*
 * Checks Host, which maps Windows paths to paths below a prefix, resolves relative names against a
 * current directory it keeps, and can take its prefix and Windows folder from the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/host/host.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

TEST(Host, MapsWindowsPathsBelowThePrefix) {
    const Host host("/p", "C:\\WINDOWS");
    struct Case {
        std::string windows;
        std::string host;
    } cases[] = {
        {"C:\\Pelko\\data\\kol_den1\\", "/p/drive_c/Pelko/data/kol_den1"},
        {"c:\\Pelko\\Lzh\\a.lzh", "/p/drive_c/Pelko/Lzh/a.lzh"},
        {"D:\\races\\", "/p/drive_d/races"},
        {"/srv/data/x.dat", "/srv/data/x.dat"},
        // 表 is 0x95 0x5C in code page 932: its second byte is not a separator.
        {"C:\\\x95\x5C\\a", "/p/drive_c/\xE8\xA1\xA8/a"},
    };
    // Either case of drive letter becomes a lower-case drive_ folder below the prefix, a trailing
    // backslash is dropped, and a path starting with '/' passes through unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(host.to_host(c.windows), std::filesystem::path(c.host)) << c.windows;
    }
    EXPECT_EQ(host.settings_file(), std::filesystem::path("/p/drive_c/WINDOWS/KIV.INI"));
}

TEST(Host, RelativePathsFollowTheCurrentDirectoryWhichOnlyMovesToExistingFolders) {
    test::TempDir dir;
    const Host probe(dir.path(), "C:\\WINDOWS");
    // A separate Host only computes host paths here, so the host under test still starts in its
    // initial current directory.
    std::filesystem::create_directories(probe.to_host("C:\\data\\2000\\"));
    Host host(dir.path(), "C:\\WINDOWS");
    const Result<void> missing = host.change_dir("C:\\data\\1999\\");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ErrorCode::folder_missing);
    EXPECT_EQ(missing.error().path, probe.to_host("C:\\data\\1999\\").string());
    ASSERT_TRUE(host.change_dir("C:\\data\\2000\\"));
    // After a successful change, a bare file name resolves inside the new current folder.
    EXPECT_EQ(host.to_host("200001050511.dat"), dir.path() / "drive_c/data/2000/200001050511.dat");
}

TEST(Host, EnvironmentGivesPrefixAndWindowsFolder) {
    ::setenv("PELKO_PREFIX", "/somewhere", 1);
    ::setenv("windir", "D:\\WIN", 1);
    const Host host = Host::from_environment();
    EXPECT_EQ(host.prefix(), std::filesystem::path("/somewhere"));
    EXPECT_EQ(host.settings_file(), std::filesystem::path("/somewhere/drive_d/WIN/KIV.INI"));
    // An explicit prefix argument takes precedence over PELKO_PREFIX; both variables are removed
    // afterwards so later tests do not see them.
    EXPECT_EQ(Host::from_environment("/other").prefix(), std::filesystem::path("/other"));
    ::unsetenv("PELKO_PREFIX");
    ::unsetenv("windir");
}

}  // namespace
}  // namespace pelko
