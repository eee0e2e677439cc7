#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_on_sample_store.h"
#include "model/model_file.h"
#include "support/temp_dir.h"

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

// A model file of the season's run races that reads back; a folder that is not there
// fails the write with exit 1 and its name.
TEST_F(ModelCommand, FitWritesAModelFileThatReadsBack) {
    test::TempDir temp;
    const auto file = temp / "model.json";
    const Output run =
        run_on_store({"model", "fit", "--no-cache", "--from", "20000109", "--out", file.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto model = read_model_file(file);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->trained_from, 20000109);
    EXPECT_EQ(model->trained_to, 20000130);
    EXPECT_EQ(model->combined.races, 186 - 24);
    EXPECT_EQ(model->fundamental.races, model->combined.races);
    EXPECT_LT(model->combined.log_likelihood, 0);
    // The market is the strongest single figure of a run race: its coefficient is clearly positive.
    EXPECT_GT(model->combined.coefficients[12], 0.3);

    const Output refused =
        run_on_store({"model", "fit", "--no-cache", "--out", (temp / "no" / "m.json").string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("m.json"), std::string::npos) << refused.err;
}

// A race's file that is there but cannot be read would leave the fits a race short: the
// evaluation prints its figures and fails naming it, the fit writes no model file.
TEST_F(ModelCommand, AFileThatCannotBeReadFailsTheEvaluationAndTheFit) {
    namespace fs = std::filesystem;
    const fs::path day =
        s_store->host().prefix() / "drive_c" / "Pelko" / "data" / "kol_uma" / "2000" / "20000115";
    fs::path file;
    for (const auto& entry : fs::directory_iterator(day)) file = std::max(file, entry.path());
    ASSERT_FALSE(file.empty());
    fs::rename(file, file.string() + ".kept");
    fs::create_directory(file);  // it opens, and cannot be read, for root too
    test::TempDir temp;
    const Output evaluated = cli({"--format", "json"});
    const Output fitted =
        run_on_store({"model", "fit", "--no-cache", "--out", (temp / "m.json").string()});
    fs::remove(file);
    fs::rename(file.string() + ".kept", file);
    for (const Output& run : {evaluated, fitted}) {
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("races are missing: cannot read " + file.string()),
                  std::string::npos)
            << run.err;
    }
    EXPECT_FALSE(evaluated.out.empty());
    EXPECT_FALSE(fs::exists(temp / "m.json"));
}

TEST_F(ModelCommand, UsageErrors) {
    EXPECT_EQ(cli({"--from", "20000230"}).code, 2);
    EXPECT_EQ(cli({"--refit", "week"}).code, 2);
    EXPECT_EQ(cli({"--train-years", "0"}).code, 2);
    EXPECT_EQ(cli({"--from", "20000201", "--to", "20000101"}).code, 2);
    EXPECT_EQ(run_on_store({"model"}).code, 2);
    EXPECT_EQ(run_on_store({"model", "fit"}).code, 2);  // no --out
}

}  // namespace
}  // namespace pelko
