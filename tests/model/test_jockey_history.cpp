#include <gtest/gtest.h>

#include <filesystem>

#include "common/settings/settings_file.h"
#include "model/jockey_history.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

// The same rides in the store's order, and out of order in two lists (a day's rides apart,
// a later day before an earlier one), count the same.
TEST(JockeyHistory, CountsOnlyTheDaysBeforeTheRace) {
    const std::vector<JockeyRide> rides = {
        {"01001", 20000108, 1}, {"01001", 20000108, 5},
        {"01004", 20000108, 2}, {"01001", 20000109, 2},
        {"01001", 20000115, 9}, {"01001", 20000115, 0}};  // no finish: not a ride
    const std::vector<JockeyRide> later = {rides[4], rides[1], rides[5]};
    const std::vector<JockeyRide> earlier = {rides[3], rides[0], rides[2]};
    for (const JockeyHistory& history :
         {JockeyHistory(rides), JockeyHistory(std::vector{&later, &earlier})}) {
        EXPECT_EQ(history.rate_before("01001", 20000108), std::nullopt);  // the day's own
        EXPECT_EQ(history.rate_before("01001", 20000109), 50.0);
        EXPECT_DOUBLE_EQ(*history.rate_before("01001", 20000110), 200.0 / 3);
        EXPECT_DOUBLE_EQ(*history.rate_before("01001", 20000115), 200.0 / 3);
        EXPECT_EQ(history.rate_before("01001", 20001231), 50.0);
        EXPECT_EQ(history.rate_before("01004", 20000109), 100.0);
        EXPECT_EQ(history.rate_before("09999", 20001231), std::nullopt);
    }
}

// Results of a later day change no rate before it: the rates look back, never ahead.
TEST(JockeyHistory, TheStoresLaterResultsChangeNoEarlierRate) {
    test::SampleStore store(PELKO_SAMPLES);
    const SettingsRecord settings = load_settings(store.host());
    auto history = [&] {
        StoreSession session(store.host());
        return JockeyHistory(stored_jockey_rides(store.host(), settings, session));
    };
    const JockeyHistory before = history();
    std::vector<std::string> codes;
    for (int code = 1001; code < 1001 + 3 * 70; code += 3)
        codes.push_back("0" + std::to_string(code));
    int with_rate = 0;
    for (const auto& code : codes) {
        EXPECT_EQ(before.rate_before(code, 20000108), std::nullopt) << code;
        with_rate += before.rate_before(code, 20000130).has_value();
    }
    EXPECT_GT(with_rate, 60);

    // The runner results of 29 January gone: the rates up to that day stay, later ones move.
    std::filesystem::remove_all(store.host().to_host(settings.sei2_folder()) / "2000" / "20000129");
    const JockeyHistory after = history();
    int moved = 0;
    for (const auto& code : codes) {
        for (int day : {20000108, 20000115, 20000123, 20000129})
            EXPECT_EQ(after.rate_before(code, day), before.rate_before(code, day)) << code << day;
        moved += after.rate_before(code, 20000130) != before.rate_before(code, 20000130);
    }
    EXPECT_GT(moved, 30);
}

}  // namespace
}  // namespace pelko
