/*
 * Maps each model kind to its name and to its feature names. model_from_name searches kModelKinds
 * through model_name, so every name reads back to its kind. The feature lists are static and
 * returned by reference, so they stay valid for the program's life. Their order must match the
 * values race_features pushes per starter.
 */
#include "model/model_kind.h"

namespace pelko {

namespace {

// Twelve names, in the order fundamental_row pushes its values.
const std::vector<std::string> kFundamental = {
    "avg5_deviation",   "avg3_deviation",       "last_deviation",     "max5_deviation",
    "max3_deviation",   "horse_top2_deviation", "training_deviation", "jockey_top2_before",
    "no_index_history", "no_horse_record",      "no_jockey_history",  "no_training"};

std::vector<std::string> combined_features() {
    std::vector<std::string> names = kFundamental;
    // Combined is the fundamental twelve followed by log_p and no_odds, matching the combined case
    // of race_features.
    names.insert(names.end(), {"log_p", "no_odds"});
    return names;
}

}  // namespace

std::string_view model_name(ModelKind kind) {
    switch (kind) {
        case ModelKind::uniform:
            return "uniform";
        case ModelKind::market:
            return "market";
        case ModelKind::analysis:
            return "analysis";
        case ModelKind::fundamental:
            return "fundamental";
        case ModelKind::combined:
            return "combined";
    }
    // Reached only by a value outside the listed enumerators.
    return "";
}

std::optional<ModelKind> model_from_name(std::string_view name) {
    for (ModelKind kind : kModelKinds)
        if (model_name(kind) == name) return kind;
    return std::nullopt;
}

const std::vector<std::string>& model_features(ModelKind kind) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> market = {"log_p"};
    static const std::vector<std::string> analysis = {"total_deviation", "no_total"};
    // Built on the first call; C++ guarantees a function-local static is initialised once, even
    // when several threads call.
    static const std::vector<std::string> combined = combined_features();
    switch (kind) {
        case ModelKind::uniform:
            return none;
        case ModelKind::market:
            return market;
        case ModelKind::analysis:
            return analysis;
        case ModelKind::fundamental:
            return kFundamental;
        case ModelKind::combined:
            return combined;
    }
    return none;
}

}  // namespace pelko
