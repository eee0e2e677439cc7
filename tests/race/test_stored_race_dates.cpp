#include <gtest/gtest.h>

#include "race/stored_race_dates.h"
#include "support/store_fixture.h"

namespace pelko {
namespace {

using StoredRaceDates = test::StoreFixture;

TEST_F(StoredRaceDates, NoneWithoutRaceFiles) {
    EXPECT_FALSE(stored_race_date_range(host, settings));
    put(Folder::den1_folder, "2000\\notes.txt", "x");
    put(Folder::den1_folder, "2001\\20010105.dat", "x");  // not a race file name
    EXPECT_FALSE(stored_race_date_range(host, settings));
}

// The outermost year folders that hold a race file give the range; other files, folders
// that are not years and empty years are passed over.
TEST_F(StoredRaceDates, FirstAndLastRaceOfTheOutermostYears) {
    put(Folder::den1_folder, "1999\\readme.txt", "x");
    put(Folder::den1_folder, "2000\\200001290511.dat", "x");
    put(Folder::den1_folder, "2000\\200001050501.DAT", "x");
    put(Folder::den1_folder, "2000\\20000101.dat", "x");
    put(Folder::den1_folder, "2001\\200112240612.dat", "x");
    put(Folder::den1_folder, "2002\\other.dat", "x");
    put(Folder::den1_folder, "work\\203012310101.dat", "x");
    const auto range = stored_race_date_range(host, settings);
    ASSERT_TRUE(range);
    // An upper-case extension names no race file (RaceFileName), however early its date.
    EXPECT_EQ(range->first, 20000129);
    EXPECT_EQ(range->last, 20011224);
}

}  // namespace
}  // namespace pelko
