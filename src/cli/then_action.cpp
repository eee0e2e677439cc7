/*
 * Parses one --then argument into a PredictionAction. It accepts reanalyse, exclude with a
 * threshold checked by is_threshold_text, or a cell edit inside the kEditRows by kEditColumns
 * grid.
 */
#include "cli/then_action.h"

#include <charconv>
#include <string>

#include "cli/threshold_check.h"

namespace pelko {

namespace {

std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "3x", " 3" and "+3" are refused, while a leading minus parses and
    // is then refused by the range check.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PredictionAction> parse_then_action(std::string_view text) {
    if (text == "reanalyse") return ReanalyseAction{};
    if (text.starts_with("exclude:")) {
        std::string threshold(text.substr(8));
        if (!is_threshold_text(threshold)) return std::nullopt;
        return ExcludeAction{std::move(threshold)};
    }
    if (!text.starts_with("edit:")) return std::nullopt;
    text.remove_prefix(5);
    const auto comma = text.find(',');
    const auto equals = text.find('=');
    // The first comma must come before the first equals sign. "edit:2,5=a,b" gives row 2, column 5
    // and text "a,b", while "edit:2=5,1" is refused. An empty TEXT is accepted.
    if (comma == std::string_view::npos || equals == std::string_view::npos || equals < comma) {
        return std::nullopt;
    }
    const auto row = parse_int(text.substr(0, comma));
    const auto col = parse_int(text.substr(comma + 1, equals - comma - 1));
    if (!row || !col || *row < 1 || *row > kEditRows || *col < 1 || *col > kEditColumns) {
        return std::nullopt;
    }
    return CellEditAction{*row, *col, std::string(text.substr(equals + 1))};
}

}  // namespace pelko
