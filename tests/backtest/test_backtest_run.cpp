/*
 * Checks run_backtest on the sample season. On the hand-made day every hit and yen is known, and
 * with a report written at 2 threads. A shared store carries the checks that hold for any data:
 * the report's text is the same at any thread count and with or without reading ahead, a sweep
 * point equals a run with that many points, an empty range gives NaN rates, and races without
 * results are skipped. Cancelling from the progress callback stops the run early.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "backtest/backtest_csv.h"
#include "backtest/backtest_run.h"
#include "common/host/record_file.h"
#include "common/settings/settings_file.h"
#include "hand_made_day.h"
#include "prediction/kensyou.h"
#include "report_figures.h"
#include "store/kol_sei1.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Each bet stakes 100 yen, so the return rate returned/bets is a percentage of the stake. For
// example, win returns 830 over 4 bets, 207.5.
void expect_tally(const KindSummary& s, int races, int bets, int hits, long long returned,
                  const char* kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(s.races, races);
    EXPECT_EQ(s.bets, bets);
    EXPECT_EQ(s.hits, hits);
    EXPECT_EQ(s.staked, 100LL * bets);
    EXPECT_EQ(s.returned, returned);
    EXPECT_DOUBLE_EQ(s.hit_rate, 100.0 * hits / bets);
    EXPECT_DOUBLE_EQ(s.return_rate, double(returned) / bets);
    EXPECT_LE(s.return_rate_ci.low, s.return_rate);
    EXPECT_GE(s.return_rate_ci.high, s.return_rate);
}

// The hand-made day: four races with payouts and finishing positions written against the
// window's picks. The method's tallies follow from what each race pays of its picks; the
// favourites' from the payouts written, looked up for the favourites of the window.
TEST(BacktestRun, HandMadeDayGivesKnownHitsAndReturns) {
    // This test uses a store of its own, because the day is written over it.
    test::SampleStore store(PELKO_SAMPLES);
    const Host& host = store.host();
    test::HandMadeDay day;
    ASSERT_NO_FATAL_FAILURE(test::write_hand_made_day(host, day));
    // The day has 24 races. 4 carry results and 20 do not, which the report counts as skipped.
    ASSERT_EQ(day.without_result, 20);

    BacktestOptions options;
    options.from_date = options.to_date = 20000108;
    options.points = 3;
    options.threads = 2;
    const BacktestReport report = run_backtest(host, options);

    EXPECT_EQ(report.races, 4);
    EXPECT_EQ(report.skipped, 20);
    ASSERT_EQ(report.outcomes.size(), 4u);
    EXPECT_EQ(report.outcomes[1].race_file, day.races[1].race_file);
    EXPECT_EQ(report.outcomes[1].race_date, 20000108);
    // Each bracket row of the window is one bet, so the bracket bets of the day are the rows of
    // its four races.
    int brackets = 0;
    for (const auto& race : day.races) brackets += int(race.picks.brackets.size());
    const auto& kinds = report.kinds;
    expect_tally(kinds[0], 4, 4, 2, 380 + 450, "win");
    expect_tally(kinds[1], 4, 4, 2, 150 + 160, "place");
    // Three points give three pairs a race, so 12 quinella and 12 wide bets. Wide hits pairs 1 and
    // 2 of race 1 and pairs 1 and 3 of race 2.
    expect_tally(kinds[2], 4, 12, 2, 900 + 1500, "quinella");
    expect_tally(kinds[3], 4, 12, 4, 500 + 310 + 400 + 250, "wide");
    expect_tally(kinds[4], 4, brackets, 2, 640 + 1200, "bracket");
    // Race 3 still stakes every bracket row even though nothing pays.
    EXPECT_EQ(report.outcomes[2].kinds[4].bets, int(day.races[2].picks.brackets.size()));

    // Each favourite bet of each race: hits and yen.
    std::array<std::pair<int, long long>, 4> favourites{};
    for (const auto& race : day.races) {
        const std::array<int, 4> yen = test::favourite_returns(race);
        for (std::size_t k = 0; k < 4; ++k) {
            favourites[k].first += yen[k] > 0;
            favourites[k].second += yen[k];
        }
    }
    const char* names[] = {"fav_win", "fav_place", "fav_quinella", "fav_wide"};
    for (std::size_t k = 0; k < 4; ++k) {
        // Every baseline places one bet a race, so it has 4 races and 4 bets.
        expect_tally(report.baselines[k], 4, 4, favourites[k].first, favourites[k].second,
                     names[k]);
    }
}

class BacktestOnSamples : public ::testing::Test {
protected:
    // One store is opened for the whole suite, and every test of the suite reads the same season.
    static void SetUpTestSuite() { s_store = new test::SampleStore(PELKO_SAMPLES); }
    static void TearDownTestSuite() {
        delete s_store;
        s_store = nullptr;
    }
    static const Host& host() { return s_store->host(); }
    static test::SampleStore* s_store;
};

test::SampleStore* BacktestOnSamples::s_store = nullptr;

using test::all_figures;

TEST_F(BacktestOnSamples, ReportIsTheSameWhateverTheThreadCount) {
    BacktestOptions options;
    options.sweep = true;
    options.breakdowns = {BreakdownKey::year, BreakdownKey::venue, BreakdownKey::month,
                          BreakdownKey::field, BreakdownKey::pick_popularity};
    options.impact = true;
    options.threads = 1;
    // The single-thread text is the reference. The length check makes sure it is not nearly empty.
    const std::string serial = all_figures(run_backtest(host(), options));
    EXPECT_GT(serial.size(), 1000u);
    for (unsigned threads : {2u, 5u}) {
        options.threads = threads;
        EXPECT_EQ(all_figures(run_backtest(host(), options)), serial) << threads << " threads";
    }
}

// Reading ahead only fills the page cache: with the store's pages dropped before each
// run, so that it has something to read, every figure stays the same.
TEST_F(BacktestOnSamples, ReportIsTheSameWithAndWithoutReadingAhead) {
    const auto drop_cached_pages = [] {
        ::sync();
        for (const auto& entry : fs::recursive_directory_iterator(host().prefix())) {
            const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
            // Entries that cannot be opened are skipped. A length of 0 in posix_fadvise means the
            // advice reaches the end of the file.
            if (fd < 0) continue;
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    };
    BacktestOptions options;
    options.sweep = true;
    options.read_ahead = false;
    drop_cached_pages();
    const std::string without = all_figures(run_backtest(host(), options));
    options.read_ahead = true;
    for (unsigned threads : {1u, 2u}) {
        options.threads = threads;
        drop_cached_pages();
        EXPECT_EQ(all_figures(run_backtest(host(), options)), without) << threads << " threads";
    }
}

TEST_F(BacktestOnSamples, SweepAtNEqualsABacktestWithNPoints) {
    BacktestOptions options;
    options.points = 5;  // the sweep then needs a run of its own
    options.odds_filter = "20";
    options.sweep = true;
    // Entry n - 1 of the sweep holds n points, 1 to 18. Entry 4 is the run's own 5 points, so it
    // must equal the quinella kind.
    const BacktestReport swept = run_backtest(host(), options);
    ASSERT_EQ(swept.sweep.size(), 18u);
    EXPECT_EQ(swept.sweep[4].quinella.returned, swept.kinds[2].returned);
    // Each single run keeps the same odds filter. Only quinella and wide are compared, the kinds
    // the sweep holds.
    for (int n : {1, 2, 7, 12, 18}) {
        options.points = n;
        options.sweep = false;
        const BacktestReport single = run_backtest(host(), options);
        const SweepPoint& point = swept.sweep[std::size_t(n - 1)];
        EXPECT_EQ(point.points, n);
        for (auto [swept_kind, kind] :
             {std::pair{point.quinella, single.kinds[2]}, {point.wide, single.kinds[3]}}) {
            EXPECT_EQ(swept_kind.races, kind.races) << n;
            EXPECT_EQ(swept_kind.bets, kind.bets) << n;
            EXPECT_EQ(swept_kind.hits, kind.hits) << n;
            EXPECT_EQ(swept_kind.returned, kind.returned) << n;
        }
    }
}

TEST_F(BacktestOnSamples, RangeWithoutRacesHasNoRates) {
    BacktestOptions options;
    // The season ends on 30 January, so a range from 1 February has no races.
    options.from_date = 20000201;
    const BacktestReport report = run_backtest(host(), options);
    EXPECT_EQ(report.races, 0);
    EXPECT_EQ(report.skipped, 0);
    EXPECT_TRUE(report.outcomes.empty());
    for (const KindSummary& kind : report.kinds) {
        EXPECT_EQ(kind.bets, 0);
        EXPECT_TRUE(std::isnan(kind.hit_rate) && std::isnan(kind.return_rate));
        EXPECT_TRUE(std::isnan(kind.hit_rate_ci.low) && std::isnan(kind.return_rate_ci.high));
    }
    std::ostringstream csv;
    write_summary_csv(csv, report);
    // NaN rates and intervals are written as empty fields. The counts, stakes, drawdown and run
    // are written as 0.
    EXPECT_NE(csv.str().find("\nwin,0,0,0,,,,0,0,,,,0,0\n"), std::string::npos) << csv.str();
}

TEST_F(BacktestOnSamples, WholeSeasonCountsTheRacesNotRunYet) {
    BacktestOptions options;
    options.to_date = 20000129;
    const BacktestReport to_29th = run_backtest(host(), options);
    options.to_date.reset();
    options.from_date = 20000130;
    const BacktestReport from_30th = run_backtest(host(), options);
    // The last day's last three races at both venues have no result yet.
    EXPECT_EQ(to_29th.skipped, 0);
    EXPECT_EQ(from_30th.skipped, 6);
    // 8 days of 24 races each, split at the 29th, with the 6 races of the 30th without results.
    // Together they make 192.
    EXPECT_EQ(to_29th.races + from_30th.races + 6, 8 * 24);
    EXPECT_EQ(to_29th.outcomes.back().race_date, 20000129);
    EXPECT_EQ(from_30th.outcomes.front().race_date, 20000130);
}

TEST_F(BacktestOnSamples, ProgressInOrderAndCancelStopsEarly) {
    BacktestControl control;
    std::vector<int> seen;
    control.progress = [&](int done, int total) {
        seen.push_back(done);
        // The total is 186, the 192 races minus the 6 without results.
        EXPECT_EQ(total, 186);
        if (done == 10) control.cancel = true;
    };
    BacktestOptions options;
    options.threads = 2;
    const BacktestReport report = run_backtest(host(), options, &control);
    // Cancelling at 10 leaves at least the 10 races already reported and fewer than 20 in the
    // report. Progress still counts up by one from 1.
    EXPECT_TRUE(report.cancelled);
    EXPECT_GE(report.races, 10);
    EXPECT_LT(report.races, 20);
    ASSERT_GE(seen.size(), 10u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], int(i) + 1);
}

}  // namespace
}  // namespace pelko
