#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_on_sample_store.h"

namespace pelko {
namespace {

using Output = test::CliOutput;

class ModelCommand : public test::CliOnSampleStore {
protected:
    static Output cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"model", "evaluate", "--no-cache"});
        return run_on_store(std::move(args));
    }
};

// The sample season is one month of 186 run races: too few to fit on, so its one period is
// skipped and every figure is null, in the report's full shape.
TEST_F(ModelCommand, JsonKeepsItsShapeWhenNoPeriodCanBeFitted) {
    const Output run = cli({"--format", "json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["periods"]["fitted"], 0);
    EXPECT_EQ(doc["periods"]["skipped"], 1);
    for (const char* model : {"uniform", "market", "analysis", "fundamental", "combined"}) {
        const auto& m = doc["models"][model];
        EXPECT_EQ(m["races"], 0) << model;
        EXPECT_TRUE(m["log_likelihood_per_race"].is_null()) << model;
        EXPECT_TRUE(m["brier_ci"]["low"].is_null()) << model;
    }
    EXPECT_TRUE(doc["difference"]["combined_minus_market_ci"]["high"].is_null());
    ASSERT_EQ(doc["calibration"]["combined"].size(), 6u);
    EXPECT_EQ(doc["calibration"]["market"][5]["to"], 1.0);
    EXPECT_EQ(doc["calibration"]["market"][5]["runners"], 0);
    EXPECT_TRUE(doc["coefficients"].empty());
}

TEST_F(ModelCommand, UsageErrors) {
    EXPECT_EQ(cli({"--from", "20000230"}).code, 2);
    EXPECT_EQ(cli({"--refit", "week"}).code, 2);
    EXPECT_EQ(cli({"--train-years", "0"}).code, 2);
    EXPECT_EQ(cli({"--from", "20000201", "--to", "20000101"}).code, 2);
    EXPECT_EQ(run_on_store({"model"}).code, 2);
}

}  // namespace
}  // namespace pelko
