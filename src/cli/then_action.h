#pragma once
// The --then actions of pelko-cli predict: what the user would do next in the window.

#include <optional>
#include <string_view>

#include "prediction/prediction_request.h"

namespace pelko {

// "edit:R,C=TEXT", "exclude:T" or "reanalyse"; nullopt when it is none of them.
std::optional<PredictionAction> parse_then_action(std::string_view text);

}  // namespace pelko
