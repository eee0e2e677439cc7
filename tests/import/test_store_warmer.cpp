// Reading the store ahead of the conversion is a hint to the kernel only: it changes no
// store file, not even its access time, and creates none where the store is still empty.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "import/import_run.h"
#include "import/import_test_data.h"
#include "import/store_warmer.h"
#include "support/import_fixture.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::Installation;

using test::kSamples;

TEST(StoreWarmer, LeavesEveryStoreFileAsItWasAndCreatesNone) {
    Installation install;
    const fs::path archive = install.archives() / "20000108.lzh";
    fs::copy_file(kSamples / "20000108.lzh", archive);
    const DecodedArchive decoded = decode_lzh(archive, 8 << 20);
    ASSERT_TRUE(decoded.whole);
    const auto empty = install.snapshot();
    warm_store_files(install.host(), install.folders(), decoded);
    EXPECT_EQ(install.snapshot(), empty);

    ImportProgress quiet;
    ASSERT_TRUE(run_import(install.host(), install.folders(), quiet).ok());
    const auto before = install.snapshot();  // which reads them all
    // Access times before the changes, which a plain read would bring up to date.
    const timespec old_access[2] = {{1000000000, 0}, {0, UTIME_OMIT}};
    std::vector<fs::path> store_files;
    for (const auto& entry : fs::recursive_directory_iterator(install.root())) {
        if (!entry.is_regular_file() || entry.path().string().find("/data/") == std::string::npos)
            continue;
        store_files.push_back(entry.path());
        ASSERT_EQ(::utimensat(AT_FDCWD, entry.path().c_str(), old_access, 0), 0);
    }
    ASSERT_GT(store_files.size(), 300u);
    warm_store_files(install.host(), install.folders(), decoded);
    for (const fs::path& file : store_files) {
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_atim.tv_sec, 1000000000) << file;
    }
    EXPECT_EQ(install.snapshot(), before);  // bytes, inodes and modification times
}

}  // namespace
}  // namespace pelko
