#pragma once
// The --then actions of pelko-cli predict: what the user would do next in the window.

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

class Kensyou;

struct ThenAction {
    enum class Kind { edit, exclude, reanalyse };
    Kind kind;
    int row = 0;
    int col = 0;
    std::string text;  // the cell text, or the odds threshold
};

// "edit:R,C=TEXT", "exclude:T" or "reanalyse"; nullopt when it is none of them.
std::optional<ThenAction> parse_then_action(std::string_view text);

// Carries the action out on the model. False when the odds filter refused its threshold.
bool apply_then_action(Kensyou& model, const ThenAction& action);

}  // namespace pelko
