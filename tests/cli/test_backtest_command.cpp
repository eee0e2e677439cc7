/*
 * Runs the `backtest` subcommand against the shared sample installation and checks its JSON, text
 * and CSV reports, the grouped breakdowns, the impact table, the CSV table files, its usage errors
 * and its cache of per-race packs. Every call goes through cli(), which puts "backtest" first, and
 * run_on_store then puts the --prefix option in front. The counts are those of the sample season:
 * 48 races on 15–16 January, 24 up to 8 January, and 186 predicted with 6 skipped over the whole
 * season.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli/cli_on_sample_store.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

using Output = test::CliOutput;

class BacktestCommand : public test::CliOnSampleStore {
protected:
    // The subcommand goes first, so the options given follow it.
    static Output cli(std::vector<std::string> args) {
        args.insert(args.begin(), "backtest");
        return run_on_store(std::move(args));
    }
};

TEST_F(BacktestCommand, JsonHoldsEveryKindAndBaseline) {
    const Output run = cli({"--format", "json", "--from", "20000115", "--to", "20000116"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["races"], 48);
    EXPECT_EQ(doc["skipped"], 0);
    for (const char* kind : {"win", "place", "quinella", "wide", "bracket"}) {
        const auto& k = doc["kinds"][kind];
        for (const char* field :
             {"races", "bets", "hits", "staked", "returned", "hit_rate", "return_rate"}) {
            EXPECT_TRUE(k[field].is_number()) << kind << " " << field;
        }
        // The interval's low bound is at most the rate, and its high bound at least the return
        // rate.
        EXPECT_LE(k["hit_rate_ci"]["low"], k["hit_rate"]);
        EXPECT_GE(k["return_rate_ci"]["high"], k["return_rate"]);
    }
    EXPECT_EQ(doc["baselines"].size(), 4u);
    EXPECT_EQ(doc["baselines"]["fav_win"]["bets"], 48);
    EXPECT_FALSE(doc.contains("sweep"));
}

TEST_F(BacktestCommand, EmptyRangeGivesNullRates) {
    // The range starts after the sample season, so no race is predicted: rates come out null
    // rather than as a division by zero, and the sweep still has all 18 steps.
    const Output run = cli({"--format", "json", "--from", "20010101", "--sweep"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["races"], 0);
    EXPECT_TRUE(doc["kinds"]["win"]["hit_rate"].is_null());
    EXPECT_TRUE(doc["baselines"]["fav_wide"]["return_rate_ci"]["low"].is_null());
    EXPECT_EQ(doc["sweep"].size(), 18u);
    EXPECT_TRUE(doc["sweep"][17]["wide"]["return_rate"].is_null());
    // In the text table an empty range prints "-" for its rates.
    EXPECT_NE(
        cli({"--from", "20010101"}).out.find("win                 0       0      0        - -"),
        std::string::npos);
}

TEST_F(BacktestCommand, TextTablesAndCsvLines) {
    const Output text = cli({"--sweep", "--points", "4", "--odds-filter", "30"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("Races: 186 predicted, 6 skipped"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nfav_quinella "), std::string::npos);
    EXPECT_NE(text.out.find("\nwide 18 "), std::string::npos);
    const Output csv = cli({"--format", "csv", "--to", "20000108"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    // One header line plus one line for each of the 24 races up to 8 January.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 24);
    EXPECT_TRUE(csv.out.starts_with("race_file,date,win_bets,win_hits,win_staked,win_returned,"));
    EXPECT_NE(csv.out.find("\n200001080001.dat,20000108,1,"), std::string::npos);
}

std::vector<std::string> lines_of(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(BacktestCommand, BreakdownsImpactAndEveryTableAsCsv) {
    test::TempDir dir;
    const auto tables = dir.path() / "tables";
    // "Pick-Popularity" is given in mixed case and comes back as the key and file name
    // "pick-popularity".
    const Output run =
        cli({"--format", "json", "--to", "20000116", "--by", "venue", "--by", "Pick-Popularity",
             "--impact", "--sweep", "--csv-tables", tables.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // ordered_json keeps the keys in output order, so the first key of "by" shows that the
    // groupings come in the order they were given.
    const auto doc = nlohmann::ordered_json::parse(run.out);
    EXPECT_TRUE(doc["kinds"]["win"]["max_drawdown"].is_number());
    EXPECT_TRUE(doc["baselines"]["fav_wide"]["longest_losing_run"].is_number());
    EXPECT_FALSE(doc["sweep"][0]["wide"].contains("max_drawdown"));
    ASSERT_EQ(doc["by"].size(), 2u);
    EXPECT_EQ(doc["by"].begin().key(), "venue");
    const auto& venues = doc["by"]["venue"];
    ASSERT_EQ(venues.size(), 2u);
    EXPECT_EQ(venues[0]["group"], "京都");
    EXPECT_EQ(venues[1]["group"], "中山");
    // The venue groups split the races with nothing left over: the group counts add up to the
    // totals.
    EXPECT_EQ(venues[0]["races"].get<int>() + venues[1]["races"].get<int>(), doc["races"]);
    EXPECT_EQ(
        venues[0]["kinds"]["win"]["bets"].get<int>() + venues[1]["kinds"]["win"]["bets"].get<int>(),
        doc["kinds"]["win"]["bets"]);
    EXPECT_TRUE(venues[1]["baselines"]["fav_win"]["max_drawdown"].is_number());
    ASSERT_EQ(doc["impact"].size(), 10u);
    const auto& total = doc["impact"][9];
    EXPECT_EQ(total["feature"], "合計偏差値");
    EXPECT_EQ(total["ranks"].size(), 3u);
    EXPECT_EQ(total["ranks"][2]["rank"], 3);
    // The pick is the total's rank 1: its wins are the win bets' hits.
    EXPECT_EQ(total["ranks"][0]["wins"], doc["kinds"]["win"]["hits"]);
    EXPECT_LE(total["interval"]["low"], total["impact_value"]);

    // Each file has a header line plus its rows: nine in summary (five kinds and four baselines)
    // and nine for each group in the breakdowns.
    const std::pair<const char*, std::size_t> files[] = {
        {"summary.csv", 1 + 9},
        {"sweep.csv", 1 + 36},
        {"by-venue.csv", 1 + 2 * 9},
        {"by-pick-popularity.csv", 1 + 9 * doc["by"]["pick-popularity"].size()},
        {"impact.csv", 1 + 10},
    };
    for (const auto& [name, count] : files)
        EXPECT_EQ(lines_of(tables / name).size(), count) << name;
    EXPECT_TRUE(lines_of(tables / "summary.csv")[0].ends_with(",max_drawdown,longest_losing_run"));
    EXPECT_TRUE(lines_of(tables / "by-venue.csv")[1].starts_with("京都,"));
    EXPECT_TRUE(lines_of(tables / "impact.csv")[10].starts_with("合計偏差値,"));
    // Only the groupings asked for with --by get a file.
    EXPECT_FALSE(std::filesystem::exists(tables / "by-year.csv"));

    // A folder that cannot be made: a file stands in its place.
    std::ofstream(dir.path() / "file") << "x";
    const Output failed = cli({"--to", "20000105", "--csv-tables", (dir.path() / "file").string()});
    // A runtime failure exits with 1, unlike the usage errors below, which exit with 2, and its
    // message names the path.
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find("file"), std::string::npos) << failed.err;
}

TEST_F(BacktestCommand, UsageErrorsAndABadThreshold) {
    // Every case is a usage error: month 13, a date of seven digits, a start after the end, points
    // of 0 or 19, an unknown format, an unknown grouping even beside a valid one, and an odds
    // filter that is not a number, is zero or is negative (given in the --opt=value form).
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--from", "20001301"}, 2},
        {{"--to", "2000011"}, 2},
        {{"--from", "20000130", "--to", "20000108"}, 2},
        {{"--points", "0"}, 2},
        {{"--points", "19"}, 2},
        {{"--format", "xml"}, 2},
        {{"--by", "weekday"}, 2},
        {{"--by", "year", "--by", "weekday"}, 2},
        {{"--odds-filter", "abc"}, 2},
        {{"--odds-filter", "0"}, 2},
        {{"--odds-filter=-1"}, 2},
    };
    for (const auto& [args, code] : cases) {
        const Output run = cli(args);
        EXPECT_EQ(run.code, code) << args[0] << " " << args.back();
        // Each usage error writes a message to stderr and nothing to stdout.
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(run.out, "");
    }
}

// The races' packs go to ${XDG_CACHE_HOME}/pelko/race-records; --no-cache reads the store
// alone and writes nothing there. The figures are the same either way.
TEST_F(BacktestCommand, PacksGoToTheUsersCacheUnlessNoCache) {
    test::TempDir cache_home;
    // The previous value is restored at the end so that later tests see the user's own cache
    // directory.
    const std::string previous = std::getenv("XDG_CACHE_HOME");
    ::setenv("XDG_CACHE_HOME", cache_home.path().c_str(), 1);
    // Files changed within the last two seconds are not packed.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    const std::vector<std::string> args = {"--format", "csv",  "--from",
                                           "20000115", "--to", "20000116"};
    const auto with = [&](std::vector<std::string> more) {
        more.insert(more.end(), args.begin(), args.end());
        return cli(more);
    };
    // The --no-cache run comes first, so the count of zero below shows that this mode writes no
    // packs.
    const Output plain = with({"--no-cache"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    // Counts .pack files anywhere below the cache home; a cache home that does not exist counts as
    // zero.
    const auto packs = [&] {
        int count = 0;
        if (std::filesystem::exists(cache_home.path())) {
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(cache_home.path())) {
                count += entry.path().extension() == ".pack";
            }
        }
        return count;
    };
    EXPECT_EQ(packs(), 0);
    EXPECT_EQ(with({}).out, plain.out);
    // One pack for each of the 48 races.
    EXPECT_EQ(packs(), 48);
    EXPECT_TRUE(std::filesystem::exists(cache_home.path() / "pelko" / "race-records"));
    // The second cached run reads the packs it wrote and still gives the same figures.
    EXPECT_EQ(with({}).out, plain.out);
    ::setenv("XDG_CACHE_HOME", previous.c_str(), 1);
}

}  // namespace
}  // namespace pelko
