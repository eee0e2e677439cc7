/*
 * Accepts a race file name only when it is twelve digits followed by a lower-case ".dat", with the
 * first eight digits a real calendar date; it keeps both the text and that date.
 */
#include "store/race_file_name.h"

#include <algorithm>

#include "store/race_date.h"

namespace pelko {

std::optional<RaceFileName> RaceFileName::parse(std::string_view name) {
    if (name.size() != kForm.size() || name.substr(12) != ".dat") return std::nullopt;
    const std::string_view digits = name.substr(0, 12);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::optional<int> date = parse_race_date(digits.substr(0, 8));
    if (!date) return std::nullopt;
    return RaceFileName(name, *date);
}

}  // namespace pelko
