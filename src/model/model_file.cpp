/*
 * Writes a ModelFile as JSON text and reads it back, checking each field. Writing goes through
 * model_json for each fit; reading goes through parse_model_file, which calls read_fit for the
 * fundamental and the combined model. Any missing or wrongly typed field is refused with an Error
 * that names the path and the field. Features are matched to model_features(kind) by count and by
 * name in order, so a file with another feature list is refused. read_model_file and
 * write_model_file only add the file reading and the atomic write.
 */
#include "model/model_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "common/host/record_file.h"
#include "model/model_kind.h"

namespace pelko {

namespace {

using nlohmann::json;

// Every named feature is written. One that is not estimable, or lies past fit.estimable, gets
// coefficient 0 and a null standard_error, which read_fit reads back as not estimable.
json model_json(ModelKind kind, const LogitFit& fit) {
    json features = json::array();
    const auto& names = model_features(kind);
    for (std::size_t f = 0; f < names.size(); ++f) {
        const bool estimable = f < fit.estimable.size() && fit.estimable[f];
        features.push_back({{"name", names[f]},
                            {"coefficient", estimable ? fit.coefficients[f] : 0.0},
                            {"standard_error", estimable ? json(fit.standard_errors[f]) : json()}});
    }
    return {{"races", fit.races}, {"log_likelihood", fit.log_likelihood}, {"features", features}};
}

// `field` stays empty for errors that concern the whole file.
Error refusal(ErrorCode code, const std::string& path, std::string field = {}) {
    Error error(code);
    error.path = path;
    error.field = std::move(field);
    return error;
}

// Checking is_number first keeps get<double> from throwing on strings or objects.
bool finite_number(const json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// Errors name the offending field, such as "models.combined.features[3].coefficient".
Result<LogitFit> read_fit(const json& models, ModelKind kind, const std::string& path) {
    const std::string name(model_name(kind));
    const std::string where = "models." + name;
    if (!models.contains(name) || !models[name].is_object())
        return refusal(ErrorCode::model_file_incomplete, path, where);
    const json& model = models[name];
    // `races` must be a non-negative integer; a JSON float such as 3.5 is refused.
    if (!model.contains("races") || !model["races"].is_number_integer() ||
        model["races"].get<long long>() < 0)
        return refusal(ErrorCode::model_file_incomplete, path, where + ".races");
    if (!model.contains("log_likelihood") || !finite_number(model["log_likelihood"]))
        return refusal(ErrorCode::model_file_incomplete, path, where + ".log_likelihood");
    if (!model.contains("features") || !model["features"].is_array())
        return refusal(ErrorCode::model_file_incomplete, path, where + ".features");
    const json& features = model["features"];
    const auto& names = model_features(kind);
    // A count mismatch is reported as other features for the whole model, not as a bad field.
    if (features.size() != names.size())
        return refusal(ErrorCode::model_file_other_features, path, name);
    LogitFit fit;
    fit.races = static_cast<int>(model["races"].get<long long>());
    fit.log_likelihood = model["log_likelihood"].get<double>();
    // The file holds no convergence flag, so every fit read back is marked converged.
    fit.converged = true;
    for (std::size_t f = 0; f < names.size(); ++f) {
        const json& feature = features[f];
        const std::string at = where + ".features[" + std::to_string(f) + "]";
        if (!feature.is_object() || !feature.contains("name") || !feature["name"].is_string())
            return refusal(ErrorCode::model_file_incomplete, path, at + ".name");
        if (feature["name"].get<std::string>() != names[f])
            return refusal(ErrorCode::model_file_other_features, path, name);
        if (!feature.contains("coefficient") || !finite_number(feature["coefficient"]))
            return refusal(ErrorCode::model_file_incomplete, path, at + ".coefficient");
        // A missing standard_error counts the same as null: the feature is not estimable.
        const json& se = feature.contains("standard_error") ? feature["standard_error"] : json();
        const bool estimable = !se.is_null();
        if (estimable && (!finite_number(se) || se.get<double>() < 0))
            return refusal(ErrorCode::model_file_incomplete, path, at + ".standard_error");
        // A feature that is not estimable reads as coefficient 0 whatever the file holds, matching
        // what model_json writes.
        fit.coefficients.push_back(estimable ? feature["coefficient"].get<double>() : 0.0);
        // NaN marks the absent standard error.
        fit.standard_errors.push_back(estimable ? se.get<double>()
                                                : std::numeric_limits<double>::quiet_NaN());
        fit.estimable.push_back(estimable);
    }
    return fit;
}

// A day YYYYMMDD as the file keeps it.
bool plausible_day(const json& value) {
    // Only the numeric range is checked, not the month and day digits. The upper bound fits in an
    // int, so get<int> later cannot overflow.
    if (!value.is_number_integer()) return false;
    const long long day = value.get<long long>();
    return day >= 19000101 && day <= 99991231;
}

}  // namespace

std::string model_file_text(const ModelFile& model) {
    const json file = {{"format_version", kModelFileVersion},
                       {"program_version", model.program_version},
                       {"training", {{"from", model.trained_from}, {"to", model.trained_to}}},
                       {"models",
                        {{"fundamental", model_json(ModelKind::fundamental, model.fundamental)},
                         {"combined", model_json(ModelKind::combined, model.combined)}}}};
    // Indented by two spaces and ended with a newline.
    return file.dump(2) + "\n";
}

Result<ModelFile> parse_model_file(std::string_view text, const std::string& path) {
    json file;
    try {
        file = json::parse(text);
    } catch (const json::parse_error& e) {
        Error error = refusal(ErrorCode::model_file_unparsable, path);
        error.detail = e.what();
        error.count = e.byte;
        return error;
    } catch (const json::exception& e) {
        // A number beyond a double's range: well-formed JSON this reader cannot hold.
        Error error = refusal(ErrorCode::model_file_unparsable, path);
        error.detail = e.what();
        return error;
    }
    // A top level that is not an object is reported as a missing format_version.
    if (!file.is_object()) return refusal(ErrorCode::model_file_incomplete, path, "format_version");
    if (!file.contains("format_version"))
        return refusal(ErrorCode::model_file_incomplete, path, "format_version");
    if (file["format_version"] != kModelFileVersion) {
        Error error = refusal(ErrorCode::model_file_other_version, path);
        // The found value goes into the error as JSON text, whatever its type.
        error.value = file["format_version"].dump();
        return error;
    }
    ModelFile model;
    if (!file.contains("program_version") || !file["program_version"].is_string())
        return refusal(ErrorCode::model_file_incomplete, path, "program_version");
    model.program_version = file["program_version"].get<std::string>();
    if (!file.contains("training") || !file["training"].is_object())
        return refusal(ErrorCode::model_file_incomplete, path, "training");
    const json& training = file["training"];
    for (const char* end : {"from", "to"})
        if (!training.contains(end) || !plausible_day(training[end]))
            return refusal(ErrorCode::model_file_incomplete, path, std::string("training.") + end);
    model.trained_from = training["from"].get<int>();
    model.trained_to = training["to"].get<int>();
    if (!file.contains("models") || !file["models"].is_object())
        return refusal(ErrorCode::model_file_incomplete, path, "models");
    // The fundamental model is read first, so its error is reported before any error in the
    // combined model.
    auto fundamental = read_fit(file["models"], ModelKind::fundamental, path);
    if (!fundamental) return fundamental.error();
    auto combined = read_fit(file["models"], ModelKind::combined, path);
    if (!combined) return combined.error();
    // The model is filled only after both fits have been read without error.
    model.fundamental = std::move(*fundamental);
    model.combined = std::move(*combined);
    return model;
}

Result<ModelFile> read_model_file(const std::filesystem::path& file) {
    auto text = read_file(file);
    if (!text) return text.error();
    return parse_model_file(*text, file.string());
}

Result<void> write_model_file(const std::filesystem::path& file, const ModelFile& model) {
    return write_file_atomically(file, model_file_text(model));
}

}  // namespace pelko
