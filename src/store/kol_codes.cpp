/*
 * Maps two-character KOL codes to Japanese names by a linear scan of small constant tables.
 */
#include "store/kol_codes.h"

#include <array>
#include <utility>

namespace pelko {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kVenues{{
    {"00", "京都"},
    {"01", "阪神"},
    {"02", "中京"},
    {"03", "小倉"},
    {"04", "東京"},
    {"05", "中山"},
    {"06", "福島"},
    {"07", "新潟"},
    {"08", "札幌"},
    {"09", "函館"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kWeekdays{{
    {"01", "土"},
    {"02", "日"},
    {"03", "月"},
    {"04", "火"},
    {"05", "水"},
    {"06", "木"},
    {"07", "金"},
}};

// Returns the name of the first entry whose key equals the code exactly, so a one-digit or
// blank-padded code such as "1" gives an empty view.
template <typename Table>
std::string_view look_up(const Table& table, std::string_view code) {
    for (const auto& [key, name] : table) {
        if (key == code) return name;
    }
    return {};
}

}  // namespace

std::string_view venue_name(std::string_view venue_code) { return look_up(kVenues, venue_code); }

std::string_view weekday_name(std::string_view weekday_code) {
    return look_up(kWeekdays, weekday_code);
}

}  // namespace pelko
