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
    static Output cli(std::vector<std::string> args) { return run_on_store(std::move(args)); }
};

TEST_F(RacesAndPredict, RacesListsFileAndLinePerRace) {
    const Output races = cli({"races", "2000"});
    ASSERT_EQ(races.code, 0) << races.err;
    EXPECT_EQ(races.out.substr(0, races.out.find('\n')),
              "200001080001.dat\t2000年 1月 8日京都 1Ｒ");
    EXPECT_EQ(cli({"races", "1999"}).out, "");
    EXPECT_EQ(cli({"races", "1987"}).code, 1);
}

TEST_F(RacesAndPredict, PredictJsonHoldsLabelsAndAllGridsWithColours) {
    const Output run = cli({"predict", "200001290511.dat", "--format", "json", "--points", "5"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["race_file"], "200001290511.dat");
    EXPECT_EQ(doc["labels"]["Label12"], "5");
    EXPECT_EQ(doc["grids"].size(), 22u);
    const auto& grid15 = doc["grids"]["MSFlexGrid15"];
    EXPECT_EQ(grid15["text"].size(), 19u);
    EXPECT_EQ(grid15["text"][0][3], "多変量解析値");
    EXPECT_TRUE(grid15["back"][0][0].is_null());
    const auto& bets = doc["grids"]["MSFlexGrid22"]["text"];
    EXPECT_NE(bets[5][1], "");
    EXPECT_EQ(bets[6][1], "");  // five points only
    bool coloured = false;
    for (const auto& row : grid15["back"]) coloured |= row[3] == "#ff0000";
    EXPECT_TRUE(coloured);
}

TEST_F(RacesAndPredict, ThenActionsEqualTheReanalysisByDefault) {
    const Output by_hand = cli({"predict", "200001290511.dat", "--format", "csv", "--then",
                                "exclude:20", "--then", "reanalyse"});
    const Output by_default =
        cli({"predict", "200001290511.dat", "--format", "csv", "--reanalyse-by-default", "20"});
    ASSERT_EQ(by_hand.code, 0);
    EXPECT_EQ(by_hand.out, by_default.out);
    EXPECT_NE(by_hand.out.find(",*,"), std::string::npos);
}

TEST_F(RacesAndPredict, UsageErrorsAndMissingRaces) {
    EXPECT_EQ(cli({"predict", "200001290511.dat", "--then", "edit:1=5"}).code, 2);
    EXPECT_EQ(cli({"predict", "200001290511.dat", "--format", "xml"}).code, 2);
    // A well-formed name that is not stored is a failure, not a usage error.
    const Output missing = cli({"predict", "200001290599.dat"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err.find("YYYYMMDDVVRR"), std::string::npos) << missing.err;
    EXPECT_EQ(cli({"predict", "200001290511.dat", "--then", "exclude:abc"}).code, 1);
}

TEST(ThenAction, Parsing) {
    const auto edit = parse_then_action("edit:3,7=95");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->row, 3);
    EXPECT_EQ(edit->col, 7);
    EXPECT_EQ(edit->text, "95");
    EXPECT_EQ(parse_then_action("edit:3,7=")->text, "");
    EXPECT_EQ(parse_then_action("edit:3,7=a=b")->text, "a=b");
    EXPECT_EQ(parse_then_action("exclude:19.5")->text, "19.5");
    EXPECT_TRUE(parse_then_action("reanalyse"));
    for (const char* bad : {"edit:3=1", "edit:a,7=1", "edit:3,7", "reanalyze", ""}) {
        EXPECT_FALSE(parse_then_action(bad)) << bad;
    }
}

}  // namespace
}  // namespace pelko
