#pragma once
// The code tables of KOL records: racecourses and weekdays.

#include <string_view>

namespace pelko {

// Racecourse name (UTF-8) of a venue code "00".."09"; empty for any other code.
std::string_view venue_name(std::string_view venue_code);

// Weekday name (UTF-8, one character) of a weekday code "01".."07"; empty for any other.
std::string_view weekday_name(std::string_view weekday_code);

}  // namespace pelko
