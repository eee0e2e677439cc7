#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "backtest/race_selection.h"
#include "backtest/store_read_ahead.h"
#include "common/settings/settings_file.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Every path below the installation with its size: what reading must leave as it was.
std::map<fs::path, std::uintmax_t> tree(const fs::path& root) {
    std::map<fs::path, std::uintmax_t> result;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        result[entry.path()] = entry.is_regular_file() ? entry.file_size() : 0;
    }
    return result;
}

class StoreReadAheadOnSamples : public ::testing::Test {
protected:
    test::SampleStore store{PELKO_SAMPLES};
    SettingsRecord settings = load_settings(store.host());
    std::vector<BacktestRace> races = select_backtest_races(store.host(), settings, {}, {}).races;
};

// Races whose files and day folders are gone (a race of a day never imported, a year
// folder deleted) are passed over; nothing is created and the threads stop when asked,
// whether the workers got to the end, stopped half way or never started.
TEST_F(StoreReadAheadOnSamples, MissingFilesArePassedOverAndNothingIsCreated) {
    ASSERT_GT(races.size(), 100u);
    races.insert(races.begin() + 24, {"2000", "200001100511.dat", 20000110, 0});
    races.push_back({"2031", "203101050511.dat", 20310105, 0});
    const auto before = tree(store.host().prefix());
    for (int stop_at : {-1, int(races.size()) / 2, int(races.size())}) {
        StoreReadAhead read_ahead(store.host(), settings, races);
        for (int i = 0; i < stop_at; ++i) read_ahead.taken(i);
    }
    EXPECT_EQ(tree(store.host().prefix()), before);
}

}  // namespace
}  // namespace pelko
