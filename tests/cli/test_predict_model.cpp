// pelko-cli predict --model and --odds on the sample season: the probabilities beside the
// grids, the odds file written before the re-analysis, and the refusals of both files.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/cli_on_sample_store.h"
#include "model/model_file.h"
#include "model/model_kind.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

using Output = test::CliOutput;
using nlohmann::json;

constexpr const char* kRace = "200001290511.dat";  // 17 runners, all with odds

// Binary mode keeps the text's bytes and line ends as given; an existing file is replaced.
void write_text(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// combined: log p alone with coefficient 1, so that its probabilities are the market's own,
// (1/odds_i) / Σ_j (1/odds_j). fundamental: the 5-race average's deviation, no history and
// the jockey's earlier rate.
double fundamental_coefficient(const std::string& name) {
    if (name == "avg5_deviation") return 0.8;
    if (name == "no_index_history") return -0.5;
    if (name == "jockey_top2_before") return 0.4;
    // Every other fundamental feature gets 0, so only these three move its probabilities.
    return 0;
}

// Both fits get one coefficient per name of model_features(kind), in that order, each with
// standard error 0.1 and marked estimable. Combined puts 1 on log_p and 0 on every other feature.
ModelFile market_model() {
    ModelFile model;
    model.trained_from = 20000108;
    model.trained_to = 20000122;
    model.program_version = "test";
    for (ModelKind kind : {ModelKind::fundamental, ModelKind::combined}) {
        // A reference into model, so the pushes below fill the file's own fits.
        LogitFit& fit = kind == ModelKind::combined ? model.combined : model.fundamental;
        for (const std::string& name : model_features(kind)) {
            const double b = kind == ModelKind::combined ? (name == "log_p" ? 1.0 : 0.0)
                                                         : fundamental_coefficient(name);
            fit.coefficients.push_back(b);
            fit.standard_errors.push_back(0.1);
            fit.estimable.push_back(true);
        }
        fit.races = 100;
        fit.log_likelihood = -200;
    }
    return model;
}

class PredictModel : public test::CliOnSampleStore {
protected:
    // The store is set up first. One model file is then written for the whole suite, into a temp
    // folder that lives until teardown, and teardown deletes it before the store's own teardown.
    static void SetUpTestSuite() {
        CliOnSampleStore::SetUpTestSuite();
        s_temp = new test::TempDir;
        s_model = (*s_temp / "model.json").string();
        ASSERT_TRUE(write_model_file(s_model, market_model()));
    }
    static void TearDownTestSuite() {
        delete s_temp;
        CliOnSampleStore::TearDownTestSuite();
    }

    static Output predict(std::vector<std::string> args) {
        args.insert(args.begin(), {"predict", kRace});
        return run_on_store(std::move(args));
    }
    // --format json goes after the caller's args. A failing run records a failure, and output that
    // is not JSON then throws from parse.
    static json predict_json(std::vector<std::string> args) {
        args.insert(args.end(), {"--format", "json"});
        const Output run = predict(std::move(args));
        EXPECT_EQ(run.code, 0) << run.err;
        return json::parse(run.out);
    }
    // Writes any text, model files too, under the given name in the suite's folder and returns the
    // path. Writing a name again replaces the earlier file.
    static std::string odds_file(const std::string& name, const std::string& text) {
        const auto file = *s_temp / name;
        write_text(file, text);
        return file.string();
    }

    static inline test::TempDir* s_temp = nullptr;
    static inline std::string s_model;
};

// Skips null probabilities, which the excluded runners have.
double sum_of_probabilities(const json& runners) {
    double sum = 0;
    for (const auto& runner : runners)
        if (!runner["probability"].is_null()) sum += runner["probability"].get<double>();
    return sum;
}

TEST_F(PredictModel, CombinedWithEveryOddsGivesTheMarketsChancesAndTheirFairOdds) {
    const json doc = predict_json({"--model", s_model});
    const json& model = doc["model"];
    EXPECT_EQ(model["kind"], "combined");
    EXPECT_EQ(model["file"], s_model);
    EXPECT_EQ(model["trained_from"], 20000108);
    const json& runners = model["runners"];
    ASSERT_EQ(runners.size(), doc["race"]["runners"].size());
    // Σ_j 1/odds_j over the race's runners, taken from the race part of the same document.
    double inverse_sum = 0;
    for (const auto& runner : doc["race"]["runners"])
        inverse_sum += 1 / runner["odds"]["value"].get<double>();
    EXPECT_NEAR(sum_of_probabilities(runners), 1.0, 1e-12);
    // Worked: at odds 2 and 4 the sum is 0.75, so p is 0.667 and 0.333 and the fair odds are 1.5
    // and 3. p × odds is 1.333 for both, which is 1/Σ, so every runner's value is the same.
    for (std::size_t i = 0; i < runners.size(); ++i) {
        const json& chance = runners[i];
        const double odds = doc["race"]["runners"][i]["odds"]["value"];
        const double p = chance["probability"];
        EXPECT_EQ(chance["row"], doc["race"]["runners"][i]["row"]);
        EXPECT_NEAR(p, 1 / odds / inverse_sum, 1e-12) << i;
        EXPECT_DOUBLE_EQ(chance["fair_odds"].get<double>(), 1 / p);
        EXPECT_EQ(chance["odds"].get<double>(), odds);
        EXPECT_NEAR(chance["value"].get<double>(), 1 / inverse_sum, 1e-12);  // the take, alike
    }
}

// A runner the odds filter marked gets nothing, the others share the whole chance.
TEST_F(PredictModel, ExcludedRunnersGetNoProbability) {
    const json doc =
        predict_json({"--model", s_model, "--then", "exclude:20", "--then", "reanalyse"});
    const json& runners = doc["model"]["runners"];
    int excluded = 0;
    for (std::size_t i = 0; i < runners.size(); ++i) {
        // excluded comes from the race; probability and fair odds are null exactly where it is
        // true.
        const bool marked = doc["race"]["runners"][i]["excluded"];
        excluded += marked;
        EXPECT_EQ(runners[i]["probability"].is_null(), marked) << i;
        EXPECT_EQ(runners[i]["fair_odds"].is_null(), marked) << i;
    }
    EXPECT_GT(excluded, 3);
    EXPECT_EQ(doc["model"]["kind"], "combined");
    // The runners left in share all of the probability.
    EXPECT_NEAR(sum_of_probabilities(runners), 1.0, 1e-12);
}

// A starter without odds: fundamental, with probabilities but neither fair odds nor value.
TEST_F(PredictModel, AStarterWithoutOddsTurnsToFundamental) {
    // edit:4,10= empties row 4's odds, which sit in column 10 as the odds-file test shows. That
    // runner is runners[3], and the kind falls back to fundamental.
    const json doc =
        predict_json({"--model", s_model, "--then", "edit:4,10=", "--then", "reanalyse"});
    const json& model = doc["model"];
    EXPECT_EQ(model["kind"], "fundamental");
    EXPECT_NEAR(sum_of_probabilities(model["runners"]), 1.0, 1e-12);
    std::set<double> distinct;
    for (const auto& runner : model["runners"]) {
        ASSERT_FALSE(runner["probability"].is_null());
        distinct.insert(runner["probability"].get<double>());
        EXPECT_TRUE(runner["fair_odds"].is_null());
        EXPECT_TRUE(runner["value"].is_null());
    }
    EXPECT_TRUE(model["runners"][3]["odds"].is_null());
    EXPECT_FALSE(model["runners"][0]["odds"].is_null());
    // A uniform split would give one value; more than 5 shows the coefficients at work.
    EXPECT_GT(distinct.size(), 5u);  // the deviations, not a uniform 1/n
}

// The jockeys' earlier rides read through the races' packs, made on the first run and read
// on the next, give what the store alone gives.
TEST_F(PredictModel, JockeyRatesThroughThePacksEqualTheStores) {
    const std::vector<std::string> args{"--model",   s_model,    "--then", "edit:4,10=", "--then",
                                        "reanalyse", "--format", "csv",    "--runners"};
    std::vector<std::string> no_cache = args;
    no_cache.push_back("--no-cache");
    // --no-cache reads the store directly; the two runs without it go through the packs.
    const Output store = predict(no_cache);
    ASSERT_EQ(store.code, 0) << store.err;
    // The emptied odds make fundamental the model compared, so the jockeys' rates enter the
    // output.
    EXPECT_NE(store.out.find(",fundamental,"), std::string::npos);
    EXPECT_EQ(predict(args).out, store.out);
    EXPECT_EQ(predict(args).out, store.out);
}

// Without --model every output keeps its bytes; with it, they gain only what is added.
TEST_F(PredictModel, TheModelOnlyAddsToEveryOutput) {
    for (const std::vector<std::string>& format :
         {std::vector<std::string>{"--format", "text"}, {"--format", "csv"}}) {
        std::vector<std::string> with = format;
        with.insert(with.end(), {"--model", s_model});
        const Output plain = predict(format);
        const Output added = predict(with);
        ASSERT_EQ(added.code, 0) << added.err;
        // With --model, the text and the CSV start with the plain run's bytes and add more than
        // 200.
        EXPECT_TRUE(added.out.starts_with(plain.out)) << format[1];
        EXPECT_GT(added.out.size(), plain.out.size() + 200) << format[1];
    }
    // Without --model the JSON has no "model" key, and the other four keys dump byte for byte the
    // same.
    const json plain = predict_json({});
    const json added = predict_json({"--model", s_model});
    EXPECT_FALSE(plain.contains("model"));
    for (const char* key : {"race_file", "labels", "grids", "race"}) {
        EXPECT_EQ(plain[key].dump(), added[key].dump()) << key;
    }

    const Output runners = predict({"--format", "csv", "--runners"});
    const Output with_model = predict({"--format", "csv", "--runners", "--model", s_model});
    std::istringstream a(runners.out), b(with_model.out);
    std::string line_a, line_b;
    int lines = 0;
    // Stops at the end of the shorter output. Each line with the model is the plain line, a comma,
    // then the added columns.
    while (std::getline(a, line_a) && std::getline(b, line_b)) {
        EXPECT_TRUE(line_b.starts_with(line_a + ",")) << line_b;
        ++lines;
    }
    // 18 lines: the header and the race's 17 runners.
    EXPECT_EQ(lines, 18);
    EXPECT_TRUE(with_model.out.substr(0, with_model.out.find('\n'))
                    .ends_with(",model,probability,fair_odds,value"));
}

TEST_F(PredictModel, ABadModelFileIsRefusedNamingIt) {
    json wrong_features = json::parse(model_file_text(market_model()));
    // Still parses as a model file, but feature 13 of combined now has another name.
    wrong_features["models"]["combined"]["features"][13]["name"] = "no_market";
    // Each file is refused in its own way: cut short after the first key, a format_version of 2, a
    // feature list that differs, and a version with nothing else.
    const std::pair<const char*, std::string> files[] = {
        {"not_json.json", "{\"format_version\": 1,"},
        {"version.json", "{\"format_version\": 2}"},
        {"features.json", wrong_features.dump()},
        {"incomplete.json", "{\"format_version\": 1}"},
    };
    for (const auto& [name, text] : files) {
        const std::string file = odds_file(name, text);
        const Output run = predict({"--model", file});
        EXPECT_EQ(run.code, 1) << name;
        // Refused before anything is printed, so stdout stays empty.
        EXPECT_EQ(run.out, "") << name;
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    }
    const Output missing = predict({"--model", (*s_temp / "none.json").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("none.json"), std::string::npos);
    // version.json is written again with the same text, and the message must name the format it
    // found.
    EXPECT_NE(predict({"--model", odds_file("version.json", "{\"format_version\": 2}")})
                  .err.find("format 2"),
              std::string::npos);
}

// The odds file is what typing the odds into the grid and re-analysing does.
TEST_F(PredictModel, OddsFileEqualsTypingTheOddsAndReanalysing) {
    // The file sets horse 7 to odds 5.0 and training 5, and horse 2 to odds 12 with training left
    // empty. The typed run edits rows 7 and 2, columns 10 and 11. Equal outputs show that the
    // file's 12 has the same effect as typing 12.0.
    const std::string file = odds_file("odds.csv", "horse_no,odds,training\n7,5.0,5\n2,12,\n");
    const Output typed =
        predict({"--format", "csv", "--then", "edit:7,10=5.0", "--then", "edit:7,11=5", "--then",
                 "edit:2,10=12.0", "--then", "reanalyse"});
    const Output read = predict({"--format", "csv", "--odds", file});
    ASSERT_EQ(read.code, 0) << read.err;
    EXPECT_EQ(read.out, typed.out);
    // Horse 7's CSV line ends with the odds and training from the file, 5.0 and 5.
    EXPECT_NE(read.out.find("\n7,4,フジキング                    ,82,89,86,97,88,44,3,5.0,5\n"),
              std::string::npos);
}

// The odds filter by default reads the typed odds: horse 7, at 415.9 in the data, stays in.
TEST_F(PredictModel, TheReanalysisByDefaultFiltersOnTheTypedOdds) {
    const std::string file = odds_file("odds7.csv", "horse_no,odds\n7,5.0\n");
    const json doc = predict_json({"--odds", file, "--reanalyse-by-default", "20"});
    // runners[6] is horse 7, as the next line checks; runners[7] is the horse at 153.1.
    const json& horse7 = doc["race"]["runners"][6];
    EXPECT_EQ(horse7["horse_no"]["text"], "7");
    EXPECT_EQ(horse7["excluded"], false);
    EXPECT_EQ(horse7["odds"]["text"], "5.0");
    EXPECT_EQ(doc["race"]["runners"][7]["excluded"], true);  // 153.1
}

TEST_F(PredictModel, ARefusedOddsFileWritesNothingAndNamesItsLine) {
    const std::pair<std::string, std::string> refused[] = {
        {"horse_no,odds\n1,2.0\n18,3.0\n", "line 3: no runner of the race has horse number 18"},
        {"horse_no,odds\n1,2.0\n1,3.0\n", "line 3: horse number 1 again"},
        {"horse_no,odds\n1,0.5\n", "line 2: odds \"0.5\""},
        {"horse,odds\n", "line 1: expected the header"},
    };
    for (const auto& [text, reason] : refused) {
        const std::string file = odds_file("refused.csv", text);
        const Output run = predict({"--odds", file});
        EXPECT_EQ(run.code, 1) << text;
        EXPECT_EQ(run.out, "") << text;
        // The error gives the path, then a space, then the line and the reason.
        EXPECT_NE(run.err.find(file + " " + reason), std::string::npos) << run.err;
    }
    const Output missing = predict({"--odds", (*s_temp / "none.csv").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("none.csv"), std::string::npos);
}

// The jockeys' rates count the rides of every earlier stored race: a runner's result there
// that cannot be read leaves them short, and the chances fail naming it.
TEST_F(PredictModel, ARideThatCannotBeReadFailsTheChances) {
    namespace fs = std::filesystem;
    const fs::path day =
        s_store->host().prefix() / "drive_c" / "Pelko" / "data" / "kol_sei2" / "2000" / "20000108";
    fs::path file;
    // Takes the greatest path, not the first listed, so the same file is picked whatever order the
    // folder lists in.
    for (const auto& entry : fs::directory_iterator(day)) file = std::max(file, entry.path());
    ASSERT_FALSE(file.empty());
    fs::rename(file, file.string() + ".kept");
    fs::create_directory(file);  // it opens, and cannot be read, for root too
    // --no-cache so the rides are read from the store rather than from packs.
    const Output run = predict({"--model", s_model, "--no-cache"});
    // Put back before the checks, so a failing expectation still leaves the suite's shared store
    // whole for the tests after it.
    fs::remove(file);
    fs::rename(file.string() + ".kept", file);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("the jockeys' rates lack rides: cannot read " + file.string()),
              std::string::npos)
        << run.err;
    // With the file back, the same call succeeds.
    EXPECT_EQ(predict({"--model", s_model, "--no-cache"}).code, 0);
}

}  // namespace
}  // namespace pelko
