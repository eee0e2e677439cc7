#pragma once
// The --then actions of pelko-cli predict: what the user would do next in the window.

#include <optional>
#include <string_view>

#include "prediction/prediction_request.h"

namespace pelko {

// The cells of the input grid an edit may name: the runner rows and the columns after the
// fixed one.
inline constexpr int kEditRows = 18;
inline constexpr int kEditColumns = 11;

// "edit:R,C=TEXT" (R 1-18, C 1-11), "exclude:T" (T a number above 0) or "reanalyse";
// nullopt when it is none of them.
std::optional<PredictionAction> parse_then_action(std::string_view text);

}  // namespace pelko
