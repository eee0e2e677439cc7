// The committed sample archives (samples/) extract and hold whole KOL records.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "import/import_test_data.h"
#include "import/lzh_extract.h"
#include "store/kol_file.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

using test::kSamples;

TEST(SampleArchives, EveryDayHoldsTheSixKolFilesOfWholeRecords) {
    std::vector<fs::path> archives;
    for (const auto& entry : fs::directory_iterator(kSamples)) {
        if (entry.path().extension() == ".lzh") archives.push_back(entry.path());
    }
    // Sorted because directory order is unspecified, so failures are reported in a stable order.
    std::sort(archives.begin(), archives.end());
    // Requires at least eight archives, so an emptied samples folder fails instead of passing with
    // nothing checked.
    ASSERT_GE(archives.size(), 8u);
    for (const fs::path& archive : archives) {
        // A fresh work folder per archive, so one day's files cannot stand in for another's.
        test::TempDir work;
        const LzhExtractReport report = extract_lzh(archive, work.path());
        ASSERT_TRUE(report.ok()) << archive;
        for (const KolFile& kind : kKolFiles) {
            const fs::path file = work / std::string(kind.name);
            ASSERT_TRUE(fs::is_regular_file(file)) << archive << " lacks " << kind.name;
            const auto size = fs::file_size(file);
            EXPECT_GT(size, 0u) << archive << " " << kind.name;
            // A size that divides evenly by the record length means the file holds only whole
            // records.
            EXPECT_EQ(size % kind.record_length, 0u) << archive << " " << kind.name;
        }
    }
}

}  // namespace
}  // namespace pelko
