#include <gtest/gtest.h>

#include <set>

#include "backtest/model_evaluation_run.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

// The sample season as the models take it: the run races with their starters and winners,
// and jockeys' rates only from days before each race.
TEST(ModelRaces, TheSampleSeasonsRunRacesWithTheirChoiceSets) {
    test::SampleStore store(PELKO_SAMPLES);
    const std::vector<DatedRace> races = stored_model_races(store.host(), std::nullopt, 2, {});
    ASSERT_EQ(races.size(), 186u);  // 8 days of 24 races, the last day's last 6 not run
    int rates = 0, starters = 0;
    for (std::size_t r = 0; r < races.size(); ++r) {
        const DatedRace& race = races[r];
        if (r > 0) {
            EXPECT_LE(races[r - 1].date, race.date);
        }
        ASSERT_GE(race.inputs.starters.size(), 7u) << race.date;
        ASSERT_EQ(race.inputs.winners.size(), 1u) << race.date;  // the generator makes no dead heat
        std::set<int> numbers;
        for (const StarterInputs& s : race.inputs.starters) {
            EXPECT_TRUE(numbers.insert(s.horse_no).second);
            EXPECT_TRUE(s.odds.has_value()) << race.date << " " << s.horse_no;
            if (race.date == 20000108) {
                EXPECT_FALSE(s.jockey_rate_before.has_value());
            }
            rates += s.jockey_rate_before.has_value();
            ++starters;
        }
    }
    EXPECT_GT(rates, starters / 2);
    // The same races whatever the thread count.
    const std::vector<DatedRace> one = stored_model_races(store.host(), 20000116, 1, {});
    ASSERT_EQ(one.size(), 96u);
    for (std::size_t r = 0; r < one.size(); ++r) {
        EXPECT_EQ(one[r].date, races[r].date);
        EXPECT_EQ(one[r].inputs.winners, races[r].inputs.winners);
        EXPECT_EQ(one[r].inputs.starters.size(), races[r].inputs.starters.size());
    }
}

}  // namespace
}  // namespace pelko
