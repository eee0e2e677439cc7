/*
 * Checks that a model file survives a write and read, and that bad files are refused. sample_model
 * builds a ModelFile whose two fits hold one entry per feature of their model kind.
 * model_file_text writes it, and parse_model_file reads it back either bit for bit or as an error
 * that carries a code, the path it was given and the offending field. Each refusal case starts
 * from a parsed copy of the sample's own text and changes one key, so it differs from a readable
 * file by that edit alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "model/model_file.h"
#include "model/model_kind.h"

namespace pelko {
namespace {

ModelFile sample_model() {
    ModelFile model;
    model.trained_from = 20000105;
    model.trained_to = 20041226;
    model.program_version = "2.1";
    // Feature counts come from model_features for each kind, so the sample keeps up with the
    // feature lists of both models.
    for (LogitFit* fit : {&model.fundamental, &model.combined}) {
        const auto n =
            model_features(fit == &model.fundamental ? ModelKind::fundamental : ModelKind::combined)
                .size();
        for (std::size_t f = 0; f < n; ++f) {
            // Only index 3 is non-estimable, with coefficient 0 and a NaN error. The others vary
            // with f: for f = 0 the coefficient is 0.1/3 - 0.02 and the error 1/7, so features
            // read back in the wrong order would not match.
            const bool estimable = f != 3;
            fit->estimable.push_back(estimable);
            fit->coefficients.push_back(estimable ? 0.1 / (f + 3.0) - 0.02 : 0.0);
            fit->standard_errors.push_back(estimable ? 1.0 / (f + 7.0) : NAN);
        }
        fit->races = 4321;
        // A value with many digits, so the bit comparison shows whether the written text keeps the
        // double exactly.
        fit->log_likelihood = -9876.54321012345;
    }
    return model;
}

// Compares stored bytes rather than values, so a round trip that moves the last bit fails where a
// tolerance would pass.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ModelFile, ReadsBackWhatItWroteToTheLastBit) {
    const ModelFile model = sample_model();
    // The second argument is only the path the parser puts into its errors. On failure the error
    // code is printed as an integer.
    const auto read = parse_model_file(model_file_text(model), "m.json");
    ASSERT_TRUE(read) << static_cast<int>(read.error().code);
    EXPECT_EQ(read->trained_from, 20000105);
    EXPECT_EQ(read->trained_to, 20041226);
    EXPECT_EQ(read->program_version, "2.1");
    for (auto [written, back] : {std::pair{&model.fundamental, &read->fundamental},
                                 std::pair{&model.combined, &read->combined}}) {
        EXPECT_EQ(back->races, 4321);
        EXPECT_TRUE(same_bits(back->log_likelihood, written->log_likelihood));
        EXPECT_EQ(back->estimable, written->estimable);
        for (std::size_t f = 0; f < written->coefficients.size(); ++f) {
            EXPECT_TRUE(same_bits(back->coefficients[f], written->coefficients[f])) << f;
            // For a non-estimable feature only a NaN is required back, not the same bits.
            if (written->estimable[f])
                EXPECT_TRUE(same_bits(back->standard_errors[f], written->standard_errors[f]));
            else
                EXPECT_TRUE(std::isnan(back->standard_errors[f]));
        }
    }
}

// Each refusal names the file and what is wrong with it.
TEST(ModelFile, RefusesWhatItCannotTrust) {
    using nlohmann::json;
    // Parsed from the sample's own text, so every case below begins from a file the parser
    // accepts.
    const json good = json::parse(model_file_text(sample_model()));
    struct Case {
        const char* what;
        std::string text;
        ErrorCode code;
        std::string field;
    };
    // Works on a copy of good, so one case's edit never leaks into the next.
    auto edited = [&](auto&& change) {
        json file = good;
        change(file);
        return file.dump();
    };
    // field is a dotted path with array indexes, such as models.combined.features[2].coefficient.
    // It is empty for unparsable text and for another version. A renamed or missing feature
    // reports only the model's name, and an array at the top level reports format_version as
    // missing.
    const std::vector<Case> cases = {
        {"not JSON", "{\"format_version\": 1,", ErrorCode::model_file_unparsable, ""},
        {"empty", "", ErrorCode::model_file_unparsable, ""},
        {"a number beyond a double", "{\"format_version\": 1e4444}",
         ErrorCode::model_file_unparsable, ""},
        {"an array", "[1]", ErrorCode::model_file_incomplete, "format_version"},
        {"other version", edited([](json& f) { f["format_version"] = 2; }),
         ErrorCode::model_file_other_version, ""},
        {"no version", edited([](json& f) { f.erase("format_version"); }),
         ErrorCode::model_file_incomplete, "format_version"},
        {"renamed feature",
         edited([](json& f) { f["models"]["combined"]["features"][0]["name"] = "speed"; }),
         ErrorCode::model_file_other_features, "combined"},
        {"one feature short",
         edited([](json& f) { f["models"]["fundamental"]["features"].erase(0); }),
         ErrorCode::model_file_other_features, "fundamental"},
        {"no combined", edited([](json& f) { f["models"].erase("combined"); }),
         ErrorCode::model_file_incomplete, "models.combined"},
        {"coefficient a text",
         edited([](json& f) { f["models"]["combined"]["features"][2]["coefficient"] = "0.1"; }),
         ErrorCode::model_file_incomplete, "models.combined.features[2].coefficient"},
        {"negative error",
         edited([](json& f) { f["models"]["combined"]["features"][1]["standard_error"] = -1; }),
         ErrorCode::model_file_incomplete, "models.combined.features[1].standard_error"},
        {"no training range", edited([](json& f) { f["training"].erase("to"); }),
         ErrorCode::model_file_incomplete, "training.to"},
        {"no log-likelihood",
         edited([](json& f) { f["models"]["fundamental"].erase("log_likelihood"); }),
         ErrorCode::model_file_incomplete, "models.fundamental.log_likelihood"},
    };
    for (const Case& c : cases) {
        // The path given here must come back unchanged in error().path, whatever the failure.
        const auto read = parse_model_file(c.text, "/tmp/m.json");
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error().code, c.code) << c.what;
        EXPECT_EQ(read.error().path, "/tmp/m.json") << c.what;
        EXPECT_EQ(read.error().field, c.field) << c.what;
    }
    // Another format version also reports the version found, as the text "2", in the error's
    // value.
    EXPECT_EQ(parse_model_file(edited([](json& f) { f["format_version"] = 2; }), "m").error().value,
              "2");
}

}  // namespace
}  // namespace pelko
