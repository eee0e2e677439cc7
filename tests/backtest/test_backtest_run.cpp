#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "backtest/backtest_csv.h"
#include "backtest/backtest_run.h"
#include "common/host/record_file.h"
#include "import/kol_sei1.h"
#include "prediction/kensyou.h"
#include "shell/settings_file.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kResultLength = KolSei1::kLength;

// A result record's payouts, written over a stored race result.
struct Payouts {
    struct Single {
        int horse;
        int yen;
    };
    struct Pair {
        int first;
        int second;
        int yen;
    };
    std::vector<Single> win, place;
    std::vector<Pair> bracket, quinella, wide;
};

std::string digits(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width - text.size(), '0') + text;
}

fs::path result_file(const Host& host, const std::string& race_file) {
    return host.to_host(load_settings(host).sei1_folder() + "2000\\" + race_file);
}

void write_payouts(const Host& host, const std::string& race_file, const Payouts& payouts) {
    const fs::path file = result_file(host, race_file);
    std::string record = read_record(file, kResultLength, 1).value();
    record.replace(381, 558 + 1 - 381, 558 + 1 - 381, '0');
    auto put = [&](std::size_t offset, const std::string& text) {
        record.replace(offset, text.size(), text);
    };
    for (std::size_t n = 0; n < payouts.win.size(); ++n) {
        put(381 + 8 * n, digits(payouts.win[n].horse, 2) + digits(payouts.win[n].yen, 6));
    }
    for (std::size_t n = 0; n < payouts.place.size(); ++n) {
        put(405 + 8 * n, digits(payouts.place[n].horse, 2) + digits(payouts.place[n].yen, 6));
    }
    for (std::size_t n = 0; n < payouts.bracket.size(); ++n) {
        const auto& p = payouts.bracket[n];
        put(445 + 10 * n, digits(p.first, 1) + digits(p.second, 1) + digits(p.yen, 6) + "01");
    }
    for (std::size_t n = 0; n < payouts.quinella.size(); ++n) {
        const auto& p = payouts.quinella[n];
        put(475 + 14 * n, digits(p.first, 2) + digits(p.second, 2) + digits(p.yen, 7) + "001");
    }
    for (std::size_t n = 0; n < payouts.wide.size(); ++n) {
        const auto& p = payouts.wide[n];
        put(517 + 14 * n, digits(p.first, 2) + digits(p.second, 2) + digits(p.yen, 7) + "001");
    }
    ASSERT_EQ(write_record(file, kResultLength, 1, record), "");
}

// What the window shows for a race with three points: the runner of analysis rank 1, the
// favourite, the quinella/wide column and the bracket column of the bet list.
struct WindowPicks {
    int rank_one = 0;
    int favourite = 0;
    std::vector<std::string> pairs, brackets;
    bool operator==(const WindowPicks&) const = default;
};

WindowPicks window_picks(const Host& host, const std::string& race_file) {
    AppState app{host, {}, "2000"};
    Kensyou model(app);
    model.load();
    model.confirm_year();
    const auto& files = model.File1.items;
    model.select_race(int(std::find(files.begin(), files.end(), race_file) - files.begin()));
    model.grids.points.Label12 = "3";
    model.predict();
    WindowPicks picks;
    const auto& set = model.working_set();
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (model.analysis_tables().pc_total_rank[r] == 1)
            picks.rank_one = int(set.horse_no[r].number());
        if (set.popularity[r].number() == 1) picks.favourite = int(set.horse_no[r].number());
    }
    for (int r = 1; r <= 3; ++r) {
        if (!model.grids.MSFlexGrid22.text(r, 0).empty())
            picks.pairs.push_back(model.grids.MSFlexGrid22.text(r, 0));
        if (!model.grids.MSFlexGrid22.text(r, 1).empty())
            picks.brackets.push_back(model.grids.MSFlexGrid22.text(r, 1));
    }
    return picks;
}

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

// Three races of 8 January with payouts set by hand on horses whose prediction is known;
// every other race of the day without a result (one file missing, the others empty).
TEST(BacktestRun, HandMadeDayGivesKnownHitsAndReturns) {
    test::SampleStore store(PELKO_SAMPLES);
    const Host& host = store.host();
    const std::string r1 = "200001080001.dat", r2 = "200001080002.dat", r3 = "200001080003.dat";
    // The window's picks these payouts were placed against.
    ASSERT_EQ(window_picks(host, r1),
              (WindowPicks{15, 2, {"7-15", "2-15", "10-15"}, {"4-8", "2-8", "6-8"}}));
    ASSERT_EQ(window_picks(host, r2),
              (WindowPicks{5, 5, {"5-11", "5-16", "4-5"}, {"3-6", "3-8", "2-3"}}));
    ASSERT_EQ(window_picks(host, r3),
              (WindowPicks{12, 7, {"7-12", "9-12", "10-12"}, {"6-8", "7-8"}}));
    // Popularity 2: horse 15 in race 1, 4 in race 2, 10 in race 3.
    write_payouts(host, r1,
                  {{{15, 380}},
                   {{15, 150}, {2, 120}, {7, 300}},
                   {{2, 8, 640}},
                   {{2, 15, 900}},
                   {{2, 15, 310}, {7, 15, 500}, {2, 7, 700}}});
    // A dead heat: the rank-one horse 5 is paid by the second win slot.
    write_payouts(host, r2,
                  {{{11, 1000}, {5, 450}},
                   {{5, 160}, {11, 200}, {4, 170}},
                   {{3, 6, 1200}},
                   {{5, 11, 1500}},
                   {{4, 5, 250}, {5, 11, 400}, {4, 11, 600}}});
    // Nothing the method bought pays.
    write_payouts(host, r3,
                  {{{1, 500}},
                   {{1, 200}, {7, 110}, {10, 130}},
                   {{1, 6, 900}},
                   {{1, 7, 1000}},
                   {{1, 7, 300}, {1, 10, 400}, {7, 10, 150}}});
    int without_result = 0;
    for (const auto& name : list_files(result_file(host, r1).parent_path())) {
        if (!name.starts_with("20000108") || name == r1 || name == r2 || name == r3) continue;
        const fs::path file = result_file(host, name);
        if (without_result++ == 0) {
            fs::remove(file);
        } else {
            fs::resize_file(file, 0);
        }
    }
    ASSERT_EQ(without_result, 21);

    BacktestOptions options;
    options.from_date = options.to_date = 20000108;
    options.points = 3;
    options.threads = 2;
    const BacktestReport report = run_backtest(host, options);

    EXPECT_EQ(report.races, 3);
    EXPECT_EQ(report.skipped, 21);
    ASSERT_EQ(report.outcomes.size(), 3u);
    EXPECT_EQ(report.outcomes[1].race_file, r2);
    EXPECT_EQ(report.outcomes[1].race_date, 20000108);
    const auto& kinds = report.kinds;
    expect_tally(kinds[0], 3, 3, 2, 380 + 450, "win");
    expect_tally(kinds[1], 3, 3, 2, 150 + 160, "place");
    expect_tally(kinds[2], 3, 9, 2, 900 + 1500, "quinella");
    expect_tally(kinds[3], 3, 9, 4, 500 + 310 + 400 + 250, "wide");
    expect_tally(kinds[4], 3, 8, 2, 640 + 1200, "bracket");
    const auto& favourites = report.baselines;
    expect_tally(favourites[0], 3, 3, 1, 450, "fav_win");
    expect_tally(favourites[1], 3, 3, 3, 120 + 160 + 110, "fav_place");
    expect_tally(favourites[2], 3, 3, 1, 900, "fav_quinella");
    expect_tally(favourites[3], 3, 3, 3, 310 + 250 + 150, "fav_wide");
    EXPECT_EQ(report.outcomes[2].kinds[4].bets, 2);  // the bracket list of race 3 holds two
}

class BacktestOnSamples : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_store = new test::SampleStore(PELKO_SAMPLES); }
    static void TearDownTestSuite() {
        delete s_store;
        s_store = nullptr;
    }
    static const Host& host() { return s_store->host(); }
    static test::SampleStore* s_store;
};

test::SampleStore* BacktestOnSamples::s_store = nullptr;

std::string all_figures(const BacktestReport& report) {
    std::ostringstream out;
    out << report.races << ' ' << report.skipped << '\n';
    write_summary_csv(out, report);
    write_sweep_csv(out, report);
    write_race_lines_csv(out, report);
    return out.str();
}

TEST_F(BacktestOnSamples, ReportIsTheSameWhateverTheThreadCount) {
    BacktestOptions options;
    options.sweep = true;
    options.threads = 1;
    const std::string serial = all_figures(run_backtest(host(), options));
    EXPECT_GT(serial.size(), 1000u);
    for (unsigned threads : {2u, 5u}) {
        options.threads = threads;
        EXPECT_EQ(all_figures(run_backtest(host(), options)), serial) << threads << " threads";
    }
}

TEST_F(BacktestOnSamples, SweepAtNEqualsABacktestWithNPoints) {
    BacktestOptions options;
    options.points = 5;  // the sweep then needs a run of its own
    options.odds_filter = "20";
    options.sweep = true;
    const BacktestReport swept = run_backtest(host(), options);
    ASSERT_EQ(swept.sweep.size(), 18u);
    EXPECT_EQ(swept.sweep[4].quinella.returned, swept.kinds[2].returned);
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
    EXPECT_NE(csv.str().find("\nwin,0,0,0,,,,0,0,,,\n"), std::string::npos) << csv.str();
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
    EXPECT_EQ(to_29th.races + from_30th.races + 6, 8 * 24);
    EXPECT_EQ(to_29th.outcomes.back().race_date, 20000129);
    EXPECT_EQ(from_30th.outcomes.front().race_date, 20000130);
}

TEST_F(BacktestOnSamples, ProgressInOrderAndCancelStopsEarly) {
    BacktestControl control;
    std::vector<int> seen;
    control.progress = [&](int done, int total) {
        seen.push_back(done);
        EXPECT_EQ(total, 186);
        if (done == 10) control.cancel = true;
    };
    BacktestOptions options;
    options.threads = 2;
    const BacktestReport report = run_backtest(host(), options, &control);
    EXPECT_TRUE(report.cancelled);
    EXPECT_GE(report.races, 10);
    EXPECT_LT(report.races, 20);
    ASSERT_GE(seen.size(), 10u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], int(i) + 1);
}

}  // namespace
}  // namespace pelko
