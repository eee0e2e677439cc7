/*
 * Drives the command-line entry through a fixture that runs it on a sample store of races. It
 * checks the races listing, the predict verb's JSON and CSV output, and its follow-up actions.
 * Exit codes follow one scheme: 0 for success, 1 when a year or race is not stored, 2 for usage
 * errors. The last test calls parse_then_action directly to pin down the grammar of the edit,
 * exclude and reanalyse actions that --then accepts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli_on_sample_store.h"
#include "cli/then_action.h"

namespace pelko {
namespace {

using Output = test::CliOutput;

class RacesAndPredict : public test::CliOnSampleStore {
protected:
    // Takes the vector by value and moves it on, so brace lists of string literals can be passed
    // straight in.
    static Output cli(std::vector<std::string> args) { return run_on_store(std::move(args)); }
};

TEST_F(RacesAndPredict, RacesListsFileAndLinePerRace) {
    const Output races = cli({"races", "2000"});
    ASSERT_EQ(races.code, 0) << races.err;
    // Only the first line is compared: a race file name, a tab, then the race's title text.
    EXPECT_EQ(races.out.substr(0, races.out.find('\n')),
              "200001080001.dat\t2000年 1月 8日京都 1Ｒ");
    // An empty listing is told apart from a failing year: 1999 prints nothing, while 1987 ends
    // with exit code 1.
    EXPECT_EQ(cli({"races", "1999"}).out, "");
    EXPECT_EQ(cli({"races", "1987"}).code, 1);
}

TEST_F(RacesAndPredict, PredictJsonHoldsLabelsAndAllGridsWithColours) {
    const Output run = cli({"predict", "200001290511.dat", "--format", "json", "--points", "5"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["race_file"], "200001290511.dat");
    EXPECT_EQ(doc["labels"]["Label12"], "5");
    // The document carries all 22 grids, each with a text matrix and a back matrix of colours; an
    // uncoloured cell is null and a coloured one is a hex string such as "#ff0000".
    EXPECT_EQ(doc["grids"].size(), 22u);
    const auto& grid15 = doc["grids"]["MSFlexGrid15"];
    EXPECT_EQ(grid15["text"].size(), 19u);
    EXPECT_EQ(grid15["text"][0][3], "多変量解析値");
    EXPECT_TRUE(grid15["back"][0][0].is_null());
    const auto& bets = doc["grids"]["MSFlexGrid22"]["text"];
    // With --points 5 the bets grid fills rows 1 to 5 of its second column, so row 5 holds a bet
    // and row 6 stays empty.
    EXPECT_NE(bets[5][1], "");
    EXPECT_EQ(bets[6][1], "");  // five points only
    bool coloured = false;
    // At least one row of the grid keyed 15 must have its fourth column painted red.
    for (const auto& row : grid15["back"]) coloured |= row[3] == "#ff0000";
    EXPECT_TRUE(coloured);
}

TEST_F(RacesAndPredict, ThenActionsEqualTheReanalysisByDefault) {
    // The two --then actions run in the order given, first exclude with threshold 20 and then
    // reanalyse, and must print the same bytes as the single --reanalyse-by-default 20 option.
    const Output by_hand = cli({"predict", "200001290511.dat", "--format", "csv", "--then",
                                "exclude:20", "--then", "reanalyse"});
    const Output by_default =
        cli({"predict", "200001290511.dat", "--format", "csv", "--reanalyse-by-default", "20"});
    ASSERT_EQ(by_hand.code, 0);
    EXPECT_EQ(by_hand.out, by_default.out);
    // A ",*," cell shows that some runner was excluded, "*" standing in its odds column as the
    // JSON test below also checks.
    EXPECT_NE(by_hand.out.find(",*,"), std::string::npos);
}

TEST_F(RacesAndPredict, UsageErrorsAndMissingRaces) {
    // An edit needs both a row and a column, and "1=5" lacks the column; an unknown format such as
    // xml is likewise a usage error.
    EXPECT_EQ(cli({"predict", "200001290511.dat", "--then", "edit:1=5"}).code, 2);
    EXPECT_EQ(cli({"predict", "200001290511.dat", "--format", "xml"}).code, 2);
    // A well-formed name that is not stored is a failure, not a usage error.
    const Output missing = cli({"predict", "200001290599.dat"});
    EXPECT_EQ(missing.code, 1);
    // The message must not print the file-name pattern, which would wrongly suggest the name
    // itself was malformed.
    EXPECT_EQ(missing.err.find("YYYYMMDDVVRR"), std::string::npos) << missing.err;
    // What the window could not do is refused before the run, naming the value.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"--then", "exclude:abc"},
          {"--reanalyse-by-default", "x"},
          {"--then", "edit:0,3=1"},
          {"--then", "edit:1,12=1"},
          {"--points", "19"},
          {"--format", "json", "--runners"},
          {"--then", "exclude:0"},
          {"--reanalyse-by-default=-3"}}) {
        // Each refused set is appended to the same valid predict command, so only the appended
        // flags can cause code 2, and empty stdout shows that nothing ran.
        std::vector<std::string> args{"predict", "200001290511.dat"};
        args.insert(args.end(), refused.begin(), refused.end());
        const Output run = cli(args);
        EXPECT_EQ(run.code, 2) << refused.back();
        EXPECT_EQ(run.out, "") << refused.back();
    }
    // The message names the rejected value.
    EXPECT_NE(cli({"predict", "200001290511.dat", "--then", "exclude:abc"}).err.find("abc"),
              std::string::npos);
}

// The race object beside the labels and grids: its runners are the grids' runner rows.
TEST_F(RacesAndPredict, PredictJsonRaceObjectReadsTheGrids) {
    // Excluding at 20 and then reanalysing makes sure some runner is excluded for the checks
    // below.
    const Output run = cli({"predict", "200001290511.dat", "--format", "json", "--points", "5",
                            "--then", "exclude:20", "--then", "reanalyse"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    const auto& race = doc["race"];
    EXPECT_EQ(race["file"], "200001290511.dat");
    EXPECT_EQ(race["date"], 20000129);
    EXPECT_EQ(race["venue_code"], "05");
    EXPECT_EQ(race["race_number"], 11);
    EXPECT_EQ(race["points"], 5);
    EXPECT_EQ(race["has_result"], true);
    EXPECT_EQ(race["bets"].size(), 5u);
    const auto& input = doc["grids"]["MSFlexGrid3"]["text"];
    std::size_t runner_rows = 0;
    // Runner rows are the input grid's rows after the header whose first cell, the horse number,
    // is non-empty, and the race object must list exactly that many.
    for (std::size_t r = 1; r < input.size(); ++r) runner_rows += input[r][0] != "";
    ASSERT_EQ(race["runners"].size(), runner_rows);
    bool some_excluded = false;
    for (const auto& runner : race["runners"]) {
        // Each runner carries its grid row index, used here to read the same row in the input grid
        // and the fourth column of the deviations grid.
        const std::size_t r = runner["row"];
        EXPECT_EQ(runner["horse_no"]["text"], input[r][0]);
        EXPECT_EQ(runner["odds"]["text"], input[r][10]);
        EXPECT_EQ(runner["deviations"]["dev_avg5"]["text"],
                  doc["grids"]["MSFlexGrid4"]["text"][r][3]);
        // A runner is excluded exactly when its odds cell reads "*"; its odds then have state
        // "excluded" and a null value instead of a number.
        EXPECT_EQ(runner["excluded"], input[r][10] == "*");
        if (runner["excluded"] == true) {
            some_excluded = true;
            EXPECT_EQ(runner["odds"]["state"], "excluded");
            EXPECT_TRUE(runner["odds"]["value"].is_null());
        }
    }
    EXPECT_TRUE(some_excluded);
    const auto& win = race["results"]["win"];
    ASSERT_FALSE(win.empty());
    // The first win pick must equal the first cell of the first data row of the grid keyed 21.
    EXPECT_EQ(win[0]["pick"], doc["grids"]["MSFlexGrid21"]["text"][1][0]);
}

// One header of named columns and a line per runner, the same texts as the JSON's.
TEST_F(RacesAndPredict, PredictCsvRunnersIsOneTable) {
    const Output csv = cli({"predict", "200001290511.dat", "--format", "csv", "--runners"});
    const Output json = cli({"predict", "200001290511.dat", "--format", "json"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    std::vector<std::string> lines;
    std::istringstream in(csv.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto runners = nlohmann::json::parse(json.out)["race"]["runners"];
    // One header line plus one line per runner of the JSON race object; getline drops the final
    // newline, so no empty trailing line is counted.
    ASSERT_EQ(lines.size(), runners.size() + 1);
    EXPECT_TRUE(lines[0].starts_with("race_file,row,horse_no,bracket,name,mark,index_5ago,"))
        << lines[0];
    EXPECT_NE(lines[0].find(",dev_training,component_total,total_deviation,analysis_rank,"),
              std::string::npos);
    const auto& first = runners[0];
    // Each data line begins with the race file, the row index and the horse number text, in that
    // order.
    const std::string expected_start = "200001290511.dat," + std::to_string(int(first["row"])) +
                                       "," + std::string(first["horse_no"]["text"]) + ",";
    EXPECT_TRUE(lines[1].starts_with(expected_start)) << lines[1];
    // The 22 sections stay what --format csv prints without --runners.
    const Output sections = cli({"predict", "200001290511.dat", "--format", "csv"});
    // Without --runners, csv prints each grid as its own section headed by "# " and the grid key.
    EXPECT_NE(sections.out.find("# MSFlexGrid22"), std::string::npos);
}

TEST(ThenAction, Parsing) {
    const auto edit_text = [](const char* text) {
        // parse_then_action returns a value that tests false on bad input and otherwise holds a
        // variant of CellEditAction, ExcludeAction and ReanalyseAction; std::get throws if another
        // alternative is held.
        return std::get<CellEditAction>(*parse_then_action(text)).text;
    };
    const auto edit = std::get<CellEditAction>(*parse_then_action("edit:3,7=95"));
    EXPECT_EQ(edit.row, 3);
    EXPECT_EQ(edit.column, 7);
    EXPECT_EQ(edit.text, "95");
    EXPECT_EQ(edit_text("edit:3,7="), "");
    // Only the first '=' splits the action: everything after it, further '=' included, is the
    // text, and an empty text is allowed.
    EXPECT_EQ(edit_text("edit:3,7=a=b"), "a=b");
    // The threshold is kept as the string that was written, not as a number.
    EXPECT_EQ(std::get<ExcludeAction>(*parse_then_action("exclude:19.5")).threshold, "19.5");
    EXPECT_TRUE(std::holds_alternative<ReanalyseAction>(*parse_then_action("reanalyse")));
    // Row 18 and column 11 are accepted, while the list below rejects row 19 and column 0.
    EXPECT_EQ(std::get<CellEditAction>(*parse_then_action("edit:18,11=1")).column, 11);
    // Also rejected are a missing column or value, a non-numeric row, the spelling "reanalyze", an
    // empty string, and exclude with an empty, negative or trailing-junk threshold.
    for (const char* bad : {"edit:3=1", "edit:a,7=1", "edit:3,7", "reanalyze", "", "edit:19,1=1",
                            "edit:1,0=1", "exclude:", "exclude:-1", "exclude:5x"}) {
        EXPECT_FALSE(parse_then_action(bad)) << bad;
    }
}

}  // namespace
}  // namespace pelko
