#include "cli/race_file_name.h"

#include <algorithm>
#include <string_view>

#include "backtest/race_date.h"

namespace pelko {

bool is_race_file_name(const std::string& name) {
    const std::string_view text(name);
    if (text.size() != 16 || text.substr(12) != ".dat") return false;
    const auto digits = text.substr(0, 12);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return parse_race_date(digits.substr(0, 8)).has_value();
}

std::string check_race_file_name(const std::string& name) {
    if (is_race_file_name(name)) return {};
    return "'" + name + "' is not a race file name; expected " + kRaceFileForm +
           " (race date, venue, race number), e.g. 200001290511.dat";
}

}  // namespace pelko
