#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/host/open_folder_cache.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// A folder is opened once and then found; one that cannot be opened is asked again, as it
// may yet appear.
TEST(OpenFolderCache, OpensOnceAndRemembersNoFailure) {
    test::TempDir dir;
    OpenFolderCache cache;
    const std::string a = (dir.path() / "a").native();
    EXPECT_EQ(cache.fd(a), -1);
    fs::create_directory(a);
    int opens = 0;
    const auto path_of = [&]() -> const std::string& {
        ++opens;
        return a;
    };
    const OpenFolderCache::Held first = cache.find_or_open(a, path_of);
    ASSERT_GE(first.fd, 0);
    EXPECT_TRUE(first.opened);
    const OpenFolderCache::Held again = cache.find_or_open(a, path_of);
    EXPECT_EQ(again.fd, first.fd);
    EXPECT_FALSE(again.opened);
    EXPECT_EQ(opens, 1);
}

// With a limit, the folder used least lately is closed to make room; relative paths start
// from the base folder; the flags are those asked for.
TEST(OpenFolderCache, ALimitClosesTheLeastUsedAndPathsStartFromTheBase) {
    test::TempDir dir;
    for (const char* name : {"a", "b", "c"}) fs::create_directory(dir.path() / name);
    const int base = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(base, 0);
    {
        OpenFolderCache cache(O_RDONLY, 2, base);
        const auto open = [&](const std::string& name) {
            return cache.find_or_open(name, [&] { return name; });
        };
        EXPECT_TRUE(open("a").opened);
        EXPECT_TRUE(open("b").opened);
        EXPECT_FALSE(open("a").opened);
        EXPECT_TRUE(open("c").opened);   // closes b, used least lately
        EXPECT_FALSE(open("a").opened);  // still held
        const OpenFolderCache::Held b = open("b");
        EXPECT_TRUE(b.opened);
        EXPECT_EQ(::fcntl(b.fd, F_GETFL) & O_PATH, 0);  // O_RDONLY: it can be listed
    }
    ::close(base);
}

}  // namespace
}  // namespace pelko
