/*
 * Converts sample-season days to the text forms the KOL records use, and maps a 0-based race-day
 * index onto the weekends from 8 January 2000.
 */
#include "calendar.h"

#include <cstdio>

namespace pelko::sample {

namespace chrono = std::chrono;

std::string date_text(Day day) {
    const chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

std::string weekday_code(Day day) {
    // c_encoding counts from Sunday (0); KOL counts from Saturday (1).
    const unsigned from_saturday = (chrono::weekday{day}.c_encoding() + 1) % 7;
    char text[4];
    // Saturday has c_encoding 6, and (6+1)%7 = 0 gives "01". Friday has 5, which gives 6 and "07".
    std::snprintf(text, sizeof text, "%02u", from_saturday + 1);
    return text;
}

Day race_day_date(int index) {
    constexpr Day first_saturday = chrono::year{2000} / chrono::January / 8;
    // Indices 0 and 1 are 8 and 9 January. Index 3 is one week plus one day later: Sunday 16
    // January.
    return first_saturday + chrono::weeks{index / 2} + chrono::days{index % 2};
}

int year_of(Day day) { return int(chrono::year_month_day{day}.year()); }

}  // namespace pelko::sample
