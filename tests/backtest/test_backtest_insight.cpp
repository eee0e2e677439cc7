// The breakdowns, the risk figures and the feature impact of the hand-made day, whose
// expected values follow from the payouts and finishing positions the test wrote against
// the window's picks.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "backtest/backtest_csv.h"
#include "backtest/backtest_run.h"
#include "backtest/breakdown.h"
#include "hand_made_day.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

// Every test of the suite reads one report, built once from the hand-made day and kept in heap
// objects that the static hooks create and delete.
class BacktestInsight : public ::testing::Test {
protected:
    // The day has to be written over the store before run_backtest reads it. Otherwise the run
    // would see the sample season's own results, and SetUp would find a different race count.
    static void SetUpTestSuite() {
        s_store = new test::SampleStore(PELKO_SAMPLES);
        s_day = new test::HandMadeDay;
        test::write_hand_made_day(s_store->host(), *s_day);
        BacktestOptions options;
        // Both bounds are set to 8 January, so only that day is backtested. That is the 4 races
        // with results plus the 20 without.
        options.from_date = options.to_date = 20000108;
        // Three points, because WindowPicks holds what the window shows for a race predicted with
        // three points. The pairs and brackets the test wrote payouts against only match at that
        // setting.
        options.points = 3;
        options.threads = 2;
        // Asked twice: the second is ignored.
        options.breakdowns = {BreakdownKey::venue,           BreakdownKey::year,
                              BreakdownKey::month,           BreakdownKey::field,
                              BreakdownKey::pick_popularity, BreakdownKey::venue};
        // With impact on, report.impact is filled, which ImpactOfTheTotalAndOfTheOdds needs.
        options.impact = true;
        s_report = new BacktestReport(run_backtest(s_store->host(), options));
    }
    // Objects are deleted in the reverse order of their creation: the report, then the day, then
    // the store.
    static void TearDownTestSuite() {
        delete s_report;
        delete s_day;
        delete s_store;
    }
    // These checks stop each test before it reads through a null report, for example when the
    // suite setup threw before the report was assigned. They also catch a run that did not see the
    // four hand-made races.
    void SetUp() override {
        ASSERT_NE(s_report, nullptr);
        ASSERT_EQ(s_report->races, 4) << "the hand-made day was not written";
        ASSERT_EQ(s_day->races.size(), 4u);
    }
    static const BacktestReport& report() { return *s_report; }
    static const std::vector<test::HandMadeRace>& races() { return s_day->races; }
    // This is a linear search that returns the first breakdown with the key. It throws when the
    // report has none, so a missing key fails the test instead of reading out of range.
    static const Breakdown& breakdown(BreakdownKey key) {
        for (const Breakdown& b : s_report->breakdowns) {
            if (b.key == key) return b;
        }
        throw std::runtime_error("no breakdown");
    }

    static test::SampleStore* s_store;
    static test::HandMadeDay* s_day;
    static BacktestReport* s_report;
};

test::SampleStore* BacktestInsight::s_store = nullptr;
test::HandMadeDay* BacktestInsight::s_day = nullptr;
BacktestReport* BacktestInsight::s_report = nullptr;

TEST_F(BacktestInsight, EachRaceKnowsItsConditionsAndPick) {
    struct Expected {
        const char* venue;
        int race_number;
        const char* race_name;
        int field;
    };
    const Expected expected[] = {
        {"京都", 1, "４歳未勝利", 15},
        {"京都", 2, "４歳未勝利", 16},
        {"京都", 3, "４歳新馬", 12},
        {"中山", 4, "４歳未勝利", 18},
    };
    // Outcomes come in file order, so index i pairs each outcome with races()[i], the race written
    // for the same file.
    ASSERT_EQ(report().outcomes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const RaceOutcome& race = report().outcomes[i];
        const test::WindowPicks& window = races()[i].picks;
        SCOPED_TRACE(race.race_file);
        EXPECT_EQ(race.venue, expected[i].venue);
        EXPECT_EQ(race.race_number, expected[i].race_number);
        EXPECT_EQ(race.race_name, expected[i].race_name);
        EXPECT_EQ(race.field_size, expected[i].field);
        EXPECT_EQ(int(window.runners.size()), expected[i].field);
        EXPECT_EQ(race.pick.horse, window.rank_one);
        EXPECT_EQ(race.pick.popularity, window.rank_one_popularity);
        EXPECT_EQ(race.pick.odds, window.rank_one_odds);
    }
    std::ostringstream csv;
    write_race_lines_csv(csv, report());
    // The header fragment starts with a comma because other columns come before venue.
    EXPECT_NE(csv.str().find(",venue,race_number,race_name,field,pick_horse,pick_popularity,"
                             "pick_odds\n"),
              std::string::npos);
    // The 中山 race is the one line that differs in venue and field from the others. Its expected
    // row is built from the window's pick figures.
    const test::WindowPicks& other_venue = races()[3].picks;
    const std::string line = ",中山,4,４歳未勝利,18," + std::to_string(other_venue.rank_one) + "," +
                             std::to_string(other_venue.rank_one_popularity) + "," +
                             other_venue.rank_one_odds + "\n";
    EXPECT_NE(csv.str().find(line), std::string::npos) << csv.str();
}

// The popularity band of a pick: 1, 2, 3, 4-5, 6-9, 10 and over, in that order.
std::pair<int, std::string> popularity_band(int popularity) {
    // Each pair holds the last popularity of a band. The first band whose bound is at least the
    // popularity wins. For example, 7 passes 1, 2, 3 and 5, then stops at 9, giving {4, "6-9"}.
    const std::pair<int, const char*> bands[] = {{1, "1"},   {2, "2"},   {3, "3"},
                                                 {5, "4-5"}, {9, "6-9"}, {999, "10-"}};
    for (int b = 0; const auto& [last, name] : bands) {
        // The band index travels with the name so that a std::map keyed on the pair orders groups
        // as listed. Text order would put "10-" before "2".
        if (popularity <= last) return {b, name};
        ++b;
    }
    return {};
}

TEST_F(BacktestInsight, GroupsComeInTheKeysOrderWithTheirRaces) {
    using Groups = std::vector<std::pair<std::string, int>>;
    // The field bands follow the runner counts: 12 falls in 9-12, 15 and 16 in 13-16, and 18 in
    // 17-18.
    std::pair<BreakdownKey, Groups> expected[] = {
        {BreakdownKey::venue, {{"京都", 3}, {"中山", 1}}},
        {BreakdownKey::year, {{"2000", 4}}},
        {BreakdownKey::month, {{"1", 4}}},
        {BreakdownKey::field, {{"9-12", 1}, {"13-16", 2}, {"17-18", 1}}},
        {BreakdownKey::pick_popularity, {}},
    };
    // The expected popularity groups come from the window's own rank-1 popularities. Counting them
    // in a map gives one group per band present, in band order.
    std::map<std::pair<int, std::string>, int> by_popularity;
    for (const auto& race : races()) {
        ++by_popularity[popularity_band(race.picks.rank_one_popularity)];
    }
    for (const auto& [band, count] : by_popularity) {
        expected[4].second.emplace_back(band.second, count);
    }
    // Six keys were asked for but venue appeared twice, so the report has five breakdowns, in the
    // order first asked.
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

// Only the additive counts are compared. Rates, intervals and drawdowns do not add across groups.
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
        // Every race falls in exactly one group of each key, so the summed counts must match the
        // whole.
        int races = 0;
        KindSummaries sum;
        for (const GroupSummary& group : b.groups) {
            races += group.races;
            // One index runs over kinds and then baselines. With five kinds, k = 6 picks
            // baselines[1].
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

// A report holding only these summaries makes write_summary_csv print just their figures,
// intervals included. Comparing the text therefore compares every figure at once.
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
    // Year and month each have a single group holding all four races, 2000 and January.
    EXPECT_EQ(summary_text(breakdown(BreakdownKey::year).groups.at(0).summary), whole);
    EXPECT_EQ(summary_text(breakdown(BreakdownKey::month).groups.at(0).summary), whole);
}

// The largest fall of a running balance from its highest point, 0 at the start, and the
// longest run of losing races, of one bet a race with the given returns.
std::pair<long long, int> fall_and_losing_run(const std::vector<int>& returns) {
    // Each race stakes 100 yen, and the returns are the gross yen paid. The peak starts at 0, so a
    // loss in the first race already counts as a fall.
    long long balance = 0, peak = 0, fall = 0;
    int run = 0, longest = 0;
    for (int yen : returns) {
        balance += yen - 100;
        peak = std::max(peak, balance);
        fall = std::max(fall, peak - balance);
        // A race with any return ends the losing run, even a return below the stake.
        run = yen > 0 ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return {fall, longest};
}

TEST_F(BacktestInsight, DrawdownAndLosingRunFollowTheRacesInOrder) {
    // Returned minus staked of each race of the method, in yen, in file order (b the
    // bracket rows of a race):
    //   win          +280 +350 -100 -100
    //   place         +50  +60 -100 -100
    //   quinella     +600 +1200 -300 -300
    //   wide         +510 +350 -300 -300
    //   bracket      640-100b 1200-100b -100b -100b
    const long long last_brackets = 100LL * std::ssize(races()[2].picks.brackets) +
                                    100LL * std::ssize(races()[3].picks.brackets);
    // Trace for win with returns 380, 450, 0, 0: the balance goes 280, 630, 530, 430. The peak is
    // 630, the fall 200 and the losing run 2. Quinella goes 600, 1800, 1500, 1200, a fall of 600.
    const std::pair<long long, int> kinds[] = {
        {200, 2}, {200, 2}, {600, 2}, {600, 2}, {last_brackets, 2}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(report().kinds[k].max_drawdown, kinds[k].first) << k;
        EXPECT_EQ(report().kinds[k].longest_losing_run, kinds[k].second) << k;
    }
    // The favourites bet one each race, whatever the race pays them.
    for (std::size_t k = 0; k < 4; ++k) {
        // Expected baseline figures come from the same payouts through favourite_returns, so they
        // follow whatever the day pays the favourites.
        std::vector<int> returns;
        for (const auto& race : races()) returns.push_back(test::favourite_returns(race)[k]);
        const auto [fall, run] = fall_and_losing_run(returns);
        EXPECT_EQ(report().baselines[k].max_drawdown, fall) << k;
        EXPECT_EQ(report().baselines[k].longest_losing_run, run) << k;
    }
    // The other venue's one race: every kind of the method lost.
    const GroupSummary& other_venue = breakdown(BreakdownKey::venue).groups.at(1);
    EXPECT_EQ(other_venue.summary.kinds[0].max_drawdown, 100);
    EXPECT_EQ(other_venue.summary.kinds[0].longest_losing_run, 1);
    EXPECT_EQ(other_venue.summary.kinds[2].max_drawdown, 300);
    const auto [fall, run] = fall_and_losing_run({test::favourite_returns(races()[3])[1]});
    EXPECT_EQ(other_venue.summary.baselines[1].max_drawdown, fall);
    EXPECT_EQ(other_venue.summary.baselines[1].longest_losing_run, run);
}

// ranks[k] holds runners, wins and top-two finishes for rank k + 1. The feature field indexes
// report().impact.
struct ExpectedImpact {
    std::size_t feature;
    std::array<std::array<int, 3>, 3> ranks{};  // runners, wins, top two of ranks 1 to 3
    double impact = 0;
};

// Ranked by the window's values, each race's runners all have one: the finishing
// positions the test wrote of the window's top three, and the winners among all runners.
ExpectedImpact expected_impact(const std::vector<test::HandMadeRace>& races, std::size_t feature,
                               std::array<int, 3> test::WindowPicks::*top) {
    // The member pointer top selects top_total or top_odds, so one routine serves both features.
    ExpectedImpact e{feature};
    double chance = 0;
    int wins = 0;
    for (const auto& race : races) {
        int winners = 0;
        for (const auto& [horse, position] : race.finish) winners += position == 1;
        // The chance a random runner wins is winners over runners. A dead heat with two horses at
        // 1 in 16 runners adds 2/16, not 1/16.
        chance += double(winners) / double(race.picks.runners.size());
        for (std::size_t k = 0; k < 3; ++k) {
            const auto found = race.finish.find((race.picks.*top)[k]);
            // A horse absent from finish was written as unplaced, so it counts as 4th and adds
            // neither a win nor a top two.
            const int position = found != race.finish.end() ? found->second : 4;
            ++e.ranks[k][0];
            e.ranks[k][1] += position == 1;
            e.ranks[k][2] += position <= 2;
        }
        const auto first = race.finish.find((race.picks.*top)[0]);
        wins += first != race.finish.end() && first->second == 1;
    }
    // Impact is the wins of rank 1 over the wins expected by chance across the four races.
    e.impact = wins / chance;
    return e;
}

TEST_F(BacktestInsight, ImpactOfTheTotalAndOfTheOdds) {
    ASSERT_EQ(report().impact.size(), 10u);
    // Features come in this fixed order, so index 9 is the total deviation and index 7 the odds.
    const char* names[] = {"５走平均", "３走平均", "１走前", "５走最高", "３走最高",
                           "馬　連帯", "騎手連帯", "オッズ", "調教",     "合計偏差値"};
    for (std::size_t f = 0; f < 10; ++f) EXPECT_EQ(report().impact[f].feature, names[f]);

    const ExpectedImpact expected[] = {
        expected_impact(races(), 9, &test::WindowPicks::top_total),
        expected_impact(races(), 7, &test::WindowPicks::top_odds),
    };
    // The pick of analysis rank 1 tops the total in every race, and wins two of them.
    EXPECT_EQ(expected[0].ranks[0][1], 2);
    for (const ExpectedImpact& e : expected) {
        const FeatureImpact& impact = report().impact[e.feature];
        SCOPED_TRACE(impact.feature);
        EXPECT_EQ(impact.races, 4);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(impact.ranks[k].runners, e.ranks[k][0]) << k;
            EXPECT_EQ(impact.ranks[k].wins, e.ranks[k][1]) << k;
            EXPECT_EQ(impact.ranks[k].top2, e.ranks[k][2]) << k;
        }
        // The tolerance allows for a different order of floating-point division inside the report.
        EXPECT_NEAR(impact.impact_value, e.impact, 1e-12);
        // The interval must contain its own point estimate.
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
    const ExpectedImpact total = expected_impact(races(), 9, &test::WindowPicks::top_total);
    // Each figure is followed by a comma, so the search matches the start of the total's row:
    // feature, races, then runners, wins and top two for ranks 1 to 3.
    std::string line = "\n合計偏差値,4,";
    for (const auto& rank : total.ranks) {
        for (int figure : rank) line += std::to_string(figure) + ",";
    }
    EXPECT_NE(impact.str().find(line), std::string::npos) << line << impact.str();
}

}  // namespace
}  // namespace pelko
