#include "cli/then_action.h"

#include <charconv>

#include "prediction/cell_edit.h"
#include "prediction/kensyou.h"

namespace pelko {

namespace {

std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ThenAction> parse_then_action(std::string_view text) {
    if (text == "reanalyse") return ThenAction{ThenAction::Kind::reanalyse, 0, 0, {}};
    if (text.starts_with("exclude:")) {
        return ThenAction{ThenAction::Kind::exclude, 0, 0, std::string(text.substr(8))};
    }
    if (!text.starts_with("edit:")) return std::nullopt;
    text.remove_prefix(5);
    const auto comma = text.find(',');
    const auto equals = text.find('=');
    if (comma == std::string_view::npos || equals == std::string_view::npos || equals < comma) {
        return std::nullopt;
    }
    const auto row = parse_int(text.substr(0, comma));
    const auto col = parse_int(text.substr(comma + 1, equals - comma - 1));
    if (!row || !col) return std::nullopt;
    return ThenAction{ThenAction::Kind::edit, *row, *col, std::string(text.substr(equals + 1))};
}

bool apply_then_action(Kensyou& model, const ThenAction& action) {
    switch (action.kind) {
        case ThenAction::Kind::edit:
            commit_cell_edit(model.grids.MSFlexGrid3, action.row, action.col, action.text);
            return true;
        case ThenAction::Kind::exclude:
            model.Text11 = action.text;
            return model.exclude_horses() == OddsFilterResult::applied;
        case ThenAction::Kind::reanalyse:
            model.reanalyse();
            return true;
    }
    return true;
}

}  // namespace pelko
