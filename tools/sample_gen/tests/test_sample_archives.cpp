/*
 * Checks the written sample archives: writing twice with the same seed must give byte-identical
 * LZH files that extract cleanly, and race-day counts out of range must be refused before the
 * output folder is created.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "import/lzh_extract.h"
#include "jlha_packer.h"
#include "sample_archives.h"
#include "support/temp_dir.h"

namespace pelko::sample {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(SampleArchives, SameSeedWritesTheSameArchiveBytes) {
    // Writing the archives needs the jlha tool, so without it the test is skipped instead of
    // failed.
    if (!jlha_available()) GTEST_SKIP() << "jlha (jlha-utils) is not installed";
    test::TempDir temp;
    std::ostringstream log;
    for (const char* folder : {"a", "b"}) {
        // One race day from seed 42, written once into each folder so the two archives can be
        // compared byte for byte.
        ASSERT_EQ(write_sample_archives({temp / folder, 1, 42}, log), "");
    }
    const fs::path archive = temp / "a" / "20000108.lzh";
    EXPECT_EQ(read_bytes(archive), read_bytes(temp / "b" / "20000108.lzh"));
    fs::create_directory(temp / "work");
    const LzhExtractReport report = extract_lzh(archive, temp / "work");
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.members.size(), 6u);
}

TEST(SampleArchives, OptionsOutOfRangeAreRefused) {
    test::TempDir temp;
    std::ostringstream log;
    // Zero days and one day past kMaxRaceDays both return an error text, and neither may leave the
    // output folder behind.
    EXPECT_NE(write_sample_archives({temp / "x", 0, 1}, log), "");
    EXPECT_NE(write_sample_archives({temp / "x", kMaxRaceDays + 1, 1}, log), "");
    EXPECT_FALSE(fs::exists(temp / "x"));
}

}  // namespace
}  // namespace pelko::sample
