#pragma once
// Race dates as the backtest bounds take them: YYYYMMDD.

#include <optional>
#include <string_view>

namespace pelko {

// The date of an 8-digit text naming a real day of the Gregorian calendar, as the number
// YYYYMMDD; nullopt for anything else.
std::optional<int> parse_race_date(std::string_view text);

}  // namespace pelko
