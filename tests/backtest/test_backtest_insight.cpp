// The breakdowns, the risk figures and the feature impact of the hand-made day, whose
// expected values follow from the payouts and finishing positions the test wrote.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "backtest/backtest_csv.h"
#include "backtest/backtest_run.h"
#include "backtest/breakdown.h"
#include "hand_made_day.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

class BacktestInsight : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_store = new test::SampleStore(PELKO_SAMPLES);
        test::HandMadeDay day;
        test::write_hand_made_day(s_store->host(), day);
        BacktestOptions options;
        options.from_date = options.to_date = 20000108;
        options.points = 3;
        options.threads = 2;
        // Asked twice: the second is ignored.
        options.breakdowns = {BreakdownKey::venue,           BreakdownKey::year,
                              BreakdownKey::month,           BreakdownKey::field,
                              BreakdownKey::pick_popularity, BreakdownKey::venue};
        options.impact = true;
        s_report = new BacktestReport(run_backtest(s_store->host(), options));
    }
    static void TearDownTestSuite() {
        delete s_report;
        delete s_store;
    }
    void SetUp() override {
        ASSERT_NE(s_report, nullptr);
        ASSERT_EQ(s_report->races, 4) << "the hand-made day was not written";
    }
    static const BacktestReport& report() { return *s_report; }
    static const Breakdown& breakdown(BreakdownKey key) {
        for (const Breakdown& b : s_report->breakdowns) {
            if (b.key == key) return b;
        }
        throw std::runtime_error("no breakdown");
    }

    static test::SampleStore* s_store;
    static BacktestReport* s_report;
};

test::SampleStore* BacktestInsight::s_store = nullptr;
BacktestReport* BacktestInsight::s_report = nullptr;

TEST_F(BacktestInsight, EachRaceKnowsItsConditionsAndPick) {
    struct Expected {
        const char* venue;
        int race_number;
        const char* race_name;
        int field, pick, popularity;
        const char* odds;
    };
    const Expected expected[] = {
        {"京都", 1, "４歳未勝利", 15, 15, 2, "3.8"},
        {"京都", 2, "４歳未勝利", 16, 5, 1, "3.3"},
        {"京都", 3, "４歳新馬", 12, 12, 7, "21.0"},
        {"中山", 4, "４歳未勝利", 18, 7, 15, "98.8"},
    };
    ASSERT_EQ(report().outcomes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const RaceOutcome& race = report().outcomes[i];
        SCOPED_TRACE(race.race_file);
        EXPECT_EQ(race.venue, expected[i].venue);
        EXPECT_EQ(race.race_number, expected[i].race_number);
        EXPECT_EQ(race.race_name, expected[i].race_name);
        EXPECT_EQ(race.field_size, expected[i].field);
        EXPECT_EQ(race.pick.horse, expected[i].pick);
        EXPECT_EQ(race.pick.popularity, expected[i].popularity);
        EXPECT_EQ(race.pick.odds, expected[i].odds);
    }
    std::ostringstream csv;
    write_race_lines_csv(csv, report());
    EXPECT_NE(csv.str().find(",venue,race_number,race_name,field,pick_horse,pick_popularity,"
                             "pick_odds\n"),
              std::string::npos);
    EXPECT_NE(csv.str().find(",中山,4,４歳未勝利,18,7,15,98.8\n"), std::string::npos) << csv.str();
}

TEST_F(BacktestInsight, GroupsComeInTheKeysOrderWithTheirRaces) {
    using Groups = std::vector<std::pair<std::string, int>>;
    const std::pair<BreakdownKey, Groups> expected[] = {
        {BreakdownKey::venue, {{"京都", 3}, {"中山", 1}}},
        {BreakdownKey::year, {{"2000", 4}}},
        {BreakdownKey::month, {{"1", 4}}},
        {BreakdownKey::field, {{"9-12", 1}, {"13-16", 2}, {"17-18", 1}}},
        {BreakdownKey::pick_popularity, {{"1", 1}, {"2", 1}, {"6-9", 1}, {"10-", 1}}},
    };
    ASSERT_EQ(report().breakdowns.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        const auto& [key, groups] = expected[k];
        const Breakdown& b = report().breakdowns[k];
        EXPECT_EQ(b.key, key) << k;
        Groups seen;
        for (const GroupSummary& group : b.groups) seen.emplace_back(group.group, group.races);
        EXPECT_EQ(seen, groups) << breakdown_key_name(key);
    }
}

void expect_same_totals(const KindSummary& sum, const KindSummary& whole) {
    EXPECT_EQ(sum.races, whole.races);
    EXPECT_EQ(sum.bets, whole.bets);
    EXPECT_EQ(sum.hits, whole.hits);
    EXPECT_EQ(sum.staked, whole.staked);
    EXPECT_EQ(sum.returned, whole.returned);
}

TEST_F(BacktestInsight, GroupTotalsOfEachKeyAddUpToTheWhole) {
    for (const Breakdown& b : report().breakdowns) {
        SCOPED_TRACE(breakdown_key_name(b.key));
        int races = 0;
        KindSummaries sum;
        for (const GroupSummary& group : b.groups) {
            races += group.races;
            for (std::size_t k = 0; k < sum.kinds.size() + sum.baselines.size(); ++k) {
                const bool base = k >= sum.kinds.size();
                const std::size_t i = base ? k - sum.kinds.size() : k;
                KindSummary& s = base ? sum.baselines[i] : sum.kinds[i];
                const KindSummary& g = base ? group.summary.baselines[i] : group.summary.kinds[i];
                s.races += g.races;
                s.bets += g.bets;
                s.hits += g.hits;
                s.staked += g.staked;
                s.returned += g.returned;
            }
        }
        EXPECT_EQ(races, report().races);
        for (std::size_t k = 0; k < sum.kinds.size(); ++k) {
            expect_same_totals(sum.kinds[k], report().kinds[k]);
        }
        for (std::size_t k = 0; k < sum.baselines.size(); ++k) {
            expect_same_totals(sum.baselines[k], report().baselines[k]);
        }
    }
}

std::string summary_text(const KindSummaries& summaries) {
    BacktestReport report;
    report.kinds = summaries.kinds;
    report.baselines = summaries.baselines;
    std::ostringstream csv;
    write_summary_csv(csv, report);
    return csv.str();
}

// A group of every race is bootstrapped as the whole is: same draws, same intervals.
TEST_F(BacktestInsight, GroupOfEveryRaceEqualsTheWhole) {
    const std::string whole = summary_text({report().kinds, report().baselines});
    EXPECT_EQ(summary_text(breakdown(BreakdownKey::year).groups.at(0).summary), whole);
    EXPECT_EQ(summary_text(breakdown(BreakdownKey::month).groups.at(0).summary), whole);
}

TEST_F(BacktestInsight, DrawdownAndLosingRunFollowTheRacesInOrder) {
    // Returned minus staked of each race, in yen, in file order:
    //   win          +280 +350 -100 -100      fav_win       -100 +350 -100 -100
    //   place         +50  +60 -100 -100      fav_place      +20  +60  +10  +50
    //   quinella     +600 +1200 -300 -300     fav_quinella  +800 -100 -100 -100
    //   wide         +510 +350 -300 -300      fav_wide      +210 +150  +50 -100
    //   bracket      +340 +900 -200 -200
    const std::pair<long long, int> kinds[] = {{200, 2}, {200, 2}, {600, 2}, {600, 2}, {400, 2}};
    const std::pair<long long, int> baselines[] = {{200, 2}, {0, 0}, {300, 3}, {100, 1}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(report().kinds[k].max_drawdown, kinds[k].first) << k;
        EXPECT_EQ(report().kinds[k].longest_losing_run, kinds[k].second) << k;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(report().baselines[k].max_drawdown, baselines[k].first) << k;
        EXPECT_EQ(report().baselines[k].longest_losing_run, baselines[k].second) << k;
    }
    // The other venue's one race: every kind of the method lost.
    const GroupSummary& other_venue = breakdown(BreakdownKey::venue).groups.at(1);
    EXPECT_EQ(other_venue.summary.kinds[0].max_drawdown, 100);
    EXPECT_EQ(other_venue.summary.kinds[0].longest_losing_run, 1);
    EXPECT_EQ(other_venue.summary.kinds[2].max_drawdown, 300);
    EXPECT_EQ(other_venue.summary.baselines[1].max_drawdown, 0);
    EXPECT_EQ(other_venue.summary.baselines[1].longest_losing_run, 0);
}

TEST_F(BacktestInsight, ImpactOfTheTotalAndOfTheOdds) {
    ASSERT_EQ(report().impact.size(), 10u);
    const char* names[] = {"５走平均", "３走平均", "１走前", "５走最高", "３走最高",
                           "馬　連帯", "騎手連帯", "オッズ", "調教",     "合計偏差値"};
    for (std::size_t f = 0; f < 10; ++f) EXPECT_EQ(report().impact[f].feature, names[f]);

    // Ranked by the window's values, each race's runners all have one. Top three of
    // 合計偏差値: 15 7 2 | 5 11 16 | 12 7 9 | 7 14 9; of オッズ: 2 15 1 | 5 4 3 | 7 10 9 |
    // 9 15 14 (9 and 15 tie; the lower row comes first). Winners among the ranked:
    // 1 of 15, 2 of 16 (dead heat), 1 of 12, 1 of 18.
    const double chance = 1.0 / 15 + 2.0 / 16 + 1.0 / 12 + 1.0 / 18;
    struct Expected {
        std::size_t feature;
        std::array<std::array<int, 3>, 3> ranks;  // runners, wins, top two
        double impact;
    };
    const Expected expected[] = {
        {9, {{{4, 2, 2}, {4, 1, 2}, {4, 0, 1}}}, 2 / chance},
        {7, {{{4, 1, 3}, {4, 1, 1}, {4, 0, 0}}}, 1 / chance},
    };
    for (const Expected& e : expected) {
        const FeatureImpact& impact = report().impact[e.feature];
        SCOPED_TRACE(impact.feature);
        EXPECT_EQ(impact.races, 4);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(impact.ranks[k].runners, e.ranks[k][0]) << k;
            EXPECT_EQ(impact.ranks[k].wins, e.ranks[k][1]) << k;
            EXPECT_EQ(impact.ranks[k].top2, e.ranks[k][2]) << k;
        }
        EXPECT_NEAR(impact.impact_value, e.impact, 1e-12);
        EXPECT_LE(impact.interval.low, impact.impact_value);
        EXPECT_GE(impact.interval.high, impact.impact_value);
    }
}

TEST_F(BacktestInsight, TablesAsCsv) {
    std::ostringstream by_venue, impact;
    write_breakdown_csv(by_venue, breakdown(BreakdownKey::venue));
    EXPECT_EQ(by_venue.str().substr(0, by_venue.str().find('\n')),
              "group,group_races,kind,races,bets,hits,hit_rate,hit_rate_low,hit_rate_high,staked,"
              "returned,return_rate,return_rate_low,return_rate_high,max_drawdown,"
              "longest_losing_run");
    // The other venue's win: one race, one bet lost.
    EXPECT_NE(by_venue.str().find("\n中山,1,win,1,1,0,0,0,0,100,0,0,0,0,100,1\n"),
              std::string::npos)
        << by_venue.str();
    write_impact_csv(impact, report());
    EXPECT_NE(impact.str().find("\n合計偏差値,4,4,2,2,4,1,2,4,0,1,"), std::string::npos)
        << impact.str();
}

}  // namespace
}  // namespace pelko
