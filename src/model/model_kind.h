#pragma once
// The five models of a race's win probabilities and the features each is fitted on.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

// uniform: 1/n, nothing fitted. market: the odds' implied chance. analysis: the analysis's
// total deviation value. fundamental: the deviations, the jockey's rate before the day and
// the missing-value indicators, without the market. combined: fundamental and the market.
enum class ModelKind { uniform, market, analysis, fundamental, combined };
inline constexpr int kModelKindCount = 5;
inline constexpr std::array<ModelKind, kModelKindCount> kModelKinds = {
    ModelKind::uniform, ModelKind::market, ModelKind::analysis, ModelKind::fundamental,
    ModelKind::combined};

// "uniform", "market", ...
std::string_view model_name(ModelKind kind);
std::optional<ModelKind> model_from_name(std::string_view name);

// The names of the model's features, in the order of a race's rows; empty for uniform.
const std::vector<std::string>& model_features(ModelKind kind);

}  // namespace pelko
