/*
 * Tests the backtest's value-bet figures on the sample store in two ways. Some tests call
 * run_backtest directly with every_race() options, checking the figures and that the report does
 * not depend on the thread count. Others run the CLI with --no-cache, checking that the value
 * sections appear only when asked for in text, JSON and CSV, and that bad values are usage errors.
 * printed() renders a report as both text and JSON, so one string comparison covers both formats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "backtest/backtest_run.h"
#include "cli/backtest_output.h"
#include "cli/cli_on_sample_store.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

using Output = test::CliOutput;

class BacktestValue : public test::CliOnSampleStore {
protected:
    // Puts the verb and --no-cache first, so each run reads the store itself and never packs left
    // by an earlier run.
    static Output cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"backtest", "--no-cache"});
        return run_on_store(std::move(args));
    }
    // The sample season is one month: its one refit period has no earlier race. Letting it
    // fit on none gives every race probabilities (each 1/n), so that every bet is made.
    static BacktestOptions every_race() {
        BacktestOptions options;
        // With the 13-step sweep from 0.8 to 2.0, this threshold is sweep entry 3, which
        // FiguresOfTheModelsBets compares with win_value.
        options.value_threshold = 1.1;
        options.value_sweep = true;
        options.value_min_training_races = 0;
        options.points = 3;
        // The order fixes the indices used below: breakdowns[0] is by pick popularity and
        // breakdowns[1] by venue.
        options.breakdowns = {BreakdownKey::pick_popularity, BreakdownKey::venue};
        return options;
    }
    // Both printers write to one stream, so a difference in either format changes the string.
    static std::string printed(const BacktestReport& report) {
        std::ostringstream out;
        print_backtest_text(out, report);
        print_backtest_json(out, report);
        return out.str();
    }
};

TEST_F(BacktestValue, ReportsAreTheSameOnOneTwoAndFiveThreads) {
    BacktestOptions options = every_race();
    options.threads = 1;
    // The one-thread report is the reference; the assert makes sure it has a value section, so
    // equal strings mean something.
    const std::string serial = printed(run_backtest(s_store->host(), options));
    ASSERT_NE(serial.find("win_value "), std::string::npos);
    for (unsigned threads : {2u, 5u}) {
        options.threads = threads;
        EXPECT_EQ(printed(run_backtest(s_store->host(), options)), serial) << threads << " threads";
    }
}

TEST_F(BacktestValue, FiguresOfTheModelsBets) {
    BacktestOptions options = every_race();
    options.threads = 2;
    const BacktestReport report = run_backtest(s_store->host(), options);
    ASSERT_TRUE(report.value);
    const ValueFigures& value = *report.value;
    // One refit period covers the sample month's 186 races.
    EXPECT_EQ(value.races, 186);
    EXPECT_EQ(value.periods_fitted, 1);
    const auto& kinds = value.kinds;
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[std::size_t(ValueKind::win_model)].bets, 186);
    // The test expects three quinella bets per race; wide_model is checked by races, not bets.
    EXPECT_EQ(kinds[std::size_t(ValueKind::quinella_model)].bets, 3 * 186);
    EXPECT_EQ(kinds[std::size_t(ValueKind::wide_model)].races, 186);
    const KindSummary& win_value = kinds[std::size_t(ValueKind::win_value)];
    // More than one win_value bet per race on average, with at least one hit; hit_rate is a
    // percentage of bets.
    EXPECT_GT(win_value.bets, 186);
    EXPECT_GT(win_value.hits, 0);
    EXPECT_DOUBLE_EQ(win_value.hit_rate, 100.0 * win_value.hits / win_value.bets);
    EXPECT_EQ(value.sweep[3].win_value.bets, win_value.bets);  // T = 1.1
    EXPECT_EQ(value.sweep[3].win_value.returned, win_value.returned);
    // Sweep thresholds rise, so each step may pass fewer runners but never more.
    for (std::size_t s = 1; s < value.sweep.size(); ++s)
        EXPECT_LE(value.sweep[s].win_value.bets, value.sweep[s - 1].win_value.bets);

    // Grouped bet by bet by popularity, the groups add up to the whole.
    const Breakdown& by_popularity = report.breakdowns[0];
    // Each bet falls in exactly one popularity group, so summing bets, hits and returns over the
    // groups must give each kind's total.
    for (int k = 0; k < kValueKindCount; ++k) {
        int bets = 0, hits = 0;
        long long returned = 0;
        for (const GroupSummary& group : by_popularity.groups) {
            bets += group.summary.value[std::size_t(k)].bets;
            hits += group.summary.value[std::size_t(k)].hits;
            returned += group.summary.value[std::size_t(k)].returned;
        }
        EXPECT_EQ(bets, kinds[std::size_t(k)].bets) << k;
        EXPECT_EQ(hits, kinds[std::size_t(k)].hits) << k;
        EXPECT_EQ(returned, kinds[std::size_t(k)].returned) << k;
    }
    // Grouped by race, each race's one model win falls in its venue's group.
    int venue_bets = 0;
    for (const GroupSummary& group : report.breakdowns[1].groups)
        venue_bets += group.summary.value[std::size_t(ValueKind::win_model)].bets;
    EXPECT_EQ(venue_bets, 186);

    // The odds filter changes the method's bets, not the model's: its inputs come from a
    // plain run. A later first day trains on the same earlier races.
    options.odds_filter = "10";
    const BacktestReport filtered = run_backtest(s_store->host(), options);
    ASSERT_TRUE(filtered.value);
    for (int k = 0; k < kValueKindCount; ++k) {
        EXPECT_EQ(filtered.value->kinds[std::size_t(k)].bets, kinds[std::size_t(k)].bets) << k;
        EXPECT_EQ(filtered.value->kinds[std::size_t(k)].returned, kinds[std::size_t(k)].returned)
            << k;
    }
    options.odds_filter.reset();
    // The later run starts on the 15th; its wide_model return must equal the full run's wide_model
    // returns from that date on.
    options.from_date = 20000115;
    const BacktestReport later = run_backtest(s_store->host(), options);
    long long returned = 0;
    for (const RaceOutcome& race : report.outcomes) {
        // Every race carries kValueKindCount + 13 value entries, whatever its date.
        ASSERT_EQ(race.value.size(), std::size_t(kValueKindCount + 13)) << race.race_file;
        if (race.race_date >= 20000115)
            returned += race.value[std::size_t(ValueKind::wide_model)].returned;
    }
    EXPECT_EQ(later.value->kinds[std::size_t(ValueKind::wide_model)].returned, returned);
}

TEST_F(BacktestValue, ShownOnlyWhenAskedFor) {
    // Without --value or --value-sweep, JSON has no "value" key and text has no win_model line.
    const Output plain = cli({"--format", "json", "--to", "20000108"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("value"));
    EXPECT_EQ(cli({"--to", "20000108"}).out.find("win_model"), std::string::npos);

    // Too few earlier races to fit on: no race has probabilities, and the report says so.
    const Output json = cli({"--format", "json", "--to", "20000108", "--value", "1.1",
                             "--value-sweep", "--by", "year"});
    ASSERT_EQ(json.code, 0) << json.err;
    const auto doc = nlohmann::json::parse(json.out);
    const auto& value = doc["value"];
    EXPECT_EQ(value["threshold"], 1.1);
    EXPECT_EQ(value["refit"], "month");
    // No race before 8 Jan to fit on: the month's period is skipped and no race is counted.
    EXPECT_EQ(value["races"], 0);
    EXPECT_EQ(value["periods"]["skipped"], 1);
    EXPECT_NE(value["note"].get<std::string>().find("upper bound"), std::string::npos);
    EXPECT_EQ(value["kinds"]["win_value"]["bets"], 0);
    // With no bets, the return rate is null rather than a division by zero.
    EXPECT_TRUE(value["kinds"]["wide_model"]["return_rate"].is_null());
    ASSERT_EQ(value["sweep"].size(), 13u);
    // The 13 sweep thresholds, 0.8 to 2.0 in steps of 0.1.
    const double thresholds[] = {0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0};
    for (std::size_t s = 0; s < 13; ++s) EXPECT_EQ(value["sweep"][s]["threshold"], thresholds[s]);
    EXPECT_TRUE(doc["by"]["year"][0]["value"].contains("quinella_model"));

    // --value-sweep without --value, and a yearly refit named in the text.
    const Output text = cli({"--to", "20000108", "--value-sweep", "--refit", "year"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("refit each year"), std::string::npos);
    EXPECT_NE(text.out.find("upper bound"), std::string::npos);
    EXPECT_NE(text.out.find("\nT 0.8 "), std::string::npos);
    EXPECT_NE(text.out.find("\nT 2.0 "), std::string::npos);
    // Without a threshold there is no win_value but in the sweep.
    EXPECT_EQ(text.out.find("\\nwin_value "), std::string::npos);
    EXPECT_NE(text.out.find("win_model "), std::string::npos);

    test::TempDir tables;
    const Output csv = cli({"--format", "csv", "--to", "20000108", "--value", "1.5",
                            "--value-sweep", "--csv-tables", tables.path().string()});
    ASSERT_EQ(csv.code, 0) << csv.err;
    EXPECT_NE(csv.out.find(",pick_odds,win_value_bets,win_value_hits"), std::string::npos);
    const auto read = [&](const char* name) {
        std::ifstream in(tables.path() / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Zero counts with empty fields where a rate has no bets to divide by.
    EXPECT_NE(read("summary.csv").find("\nwide_model,0,0,0,,,,0,0,,,,0,0\n"), std::string::npos);
    const std::string sweep = read("value-sweep.csv");
    // 14 line ends: a header and one row for each of the 13 thresholds.
    EXPECT_EQ(std::count(sweep.begin(), sweep.end(), '\n'), 14);
    EXPECT_NE(sweep.find("\n0.8,win_value,0,0,0,"), std::string::npos);
    // The 2.0 threshold is printed as "2" in CSV.
    EXPECT_NE(sweep.find("\n2,win_value,0,0,0,"), std::string::npos);
}

// Zero, a non-number, a negative, infinity and an unknown refit period are each a usage error with
// exit code 2.
TEST_F(BacktestValue, UsageErrors) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--value", "0"},
                                                 {"--value", "abc"},
                                                 {"--value=-1"},
                                                 {"--value", "inf"},
                                                 {"--refit", "week"}}) {
        EXPECT_EQ(cli(args).code, 2) << args.back();
    }
}

}  // namespace
}  // namespace pelko
