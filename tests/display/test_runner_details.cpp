// Runner details of a hand-checked horse of the sample season: 9300066 ゴールドレディ ran in
// Kyoto race 1 of 2000-01-08 (slot 1, 3rd favourite at 7.6, 4th) and in Nakayama race 2 of
// 2000-01-22 (slot 2, 7th favourite at 18.1, 5th). Its horse file of 2000-01-08 holds
// 0 wins, 0 seconds, 2 thirds and 6 unplaced runs. These were read off the store files by
// hand, field by field, not through the loaders.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/settings/settings_file.h"
#include "display/runner_details.h"
#include "race/race_card_loader.h"
#include "race/runner_loaders.h"
#include "race/runner_tables.h"
#include "support/sample_store.h"
#include "support/unreadable_file.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

class RunnerDetailsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_store = new test::SampleStore(PELKO_SAMPLES); }
    static void TearDownTestSuite() {
        delete s_store;
        s_store = nullptr;
    }

    // The race loaded as a prediction run loads it.
    static RaceWorkingSet loaded_race(const std::string& race_file) {
        RaceWorkingSet set;
        const SettingsRecord settings = load_settings(s_store->host());
        EXPECT_EQ(load_race_card(set, race_file, settings, s_store->host()), LoadStatus::loaded);
        init_runner_table(set);
        load_runners(set, settings, s_store->host());
        return set;
    }

    static std::size_t files_in_store() {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(s_store->host().prefix())) {
            count += entry.is_regular_file() ? 1 : 0;
        }
        return count;
    }

    static test::SampleStore* s_store;
};

test::SampleStore* RunnerDetailsTest::s_store = nullptr;

TEST_F(RunnerDetailsTest, HandCheckedHorseOfTheSampleSeason) {
    const RaceWorkingSet set = loaded_race("200001080001.dat");
    ASSERT_EQ(set.horse_id_key[1], "9300066");
    const std::size_t files_before = files_in_store();

    const RunnerDetails details =
        runner_details(set, 1, load_settings(s_store->host()), s_store->host());

    EXPECT_EQ(details.horse_no, "1");
    EXPECT_EQ(details.horse_name, "ゴールドレディ");
    EXPECT_EQ(details.wins, "0");
    EXPECT_EQ(details.seconds, "0");
    EXPECT_EQ(details.thirds, "2");
    EXPECT_EQ(details.unplaced, "6");
    EXPECT_EQ(details.top_two_rate, "0");
    const std::vector<RunnerRaceLine> expected{
        {"200001080001.dat", "2000/01/08", "京都", "01", "1", "4", "3", "7.6"},
        {"200001220502.dat", "2000/01/22", "中山", "02", "2", "5", "7", "18.1"},
    };
    EXPECT_EQ(details.races, expected);
    // The jockey is the one the row loaded.
    EXPECT_EQ(details.jockey_name + " ",
              set.jockey_name[1].text().substr(0, details.jockey_name.size() + 1));
    EXPECT_FALSE(details.jockey_name.empty());
    EXPECT_EQ(details.jockey_wins, set.jk_1st[1].text());

    // Reading created nothing.
    EXPECT_EQ(files_in_store(), files_before);
}

TEST_F(RunnerDetailsTest, AMissingResultLeavesItsRaceWithEmptyValuesAndABlankIdRanNowhere) {
    const SettingsRecord settings = load_settings(s_store->host());
    const fs::path result =
        s_store->host().to_host(settings.sei2_folder()) / "2000/20000122/9300066.dat";
    const fs::path kept = result.string() + ".kept";
    fs::rename(result, kept);
    const std::vector<RunnerRaceLine> races = horse_races("9300066", settings, s_store->host());
    fs::rename(kept, result);
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(races[1].race_file, "200001220502.dat");
    EXPECT_EQ(races[1].finishing_position, "");
    EXPECT_EQ(races[1].popularity, "");
    EXPECT_EQ(races[1].odds, "");
    EXPECT_EQ(races[0].finishing_position, "4");

    EXPECT_TRUE(horse_races("       ", settings, s_store->host()).empty());
    EXPECT_TRUE(horse_races("0000000", settings, s_store->host()).empty());
    EXPECT_TRUE(runner_details(RaceWorkingSet{}, 0, settings, s_store->host()).races.empty());
}

// A store file that is there but cannot be read is named, not passed over: a runner result
// leaves its race in the list without its figures.
TEST_F(RunnerDetailsTest, AResultThatCannotBeReadIsNamed) {
    const SettingsRecord settings = load_settings(s_store->host());
    const fs::path result =
        s_store->host().to_host(settings.sei2_folder()) / "2000/20000122/9300066.dat";
    test::UnreadableFile unreadable(result);
    std::vector<Error> unread;
    const std::vector<RunnerRaceLine> races =
        horse_races("9300066", settings, s_store->host(), &unread);
    unreadable.restore();
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(fs::path(unread[0].path), result);
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(races[1].finishing_position, "");

    unread.clear();
    EXPECT_EQ(horse_races("9300066", settings, s_store->host(), &unread).size(), 2u);
    EXPECT_TRUE(unread.empty());
}

}  // namespace
}  // namespace pelko
