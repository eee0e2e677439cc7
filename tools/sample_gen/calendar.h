#pragma once
// Dates of the sample seasons: race days on the weekends from 2000 on, as KOL writes them.

#include <chrono>
#include <string>

namespace pelko::sample {

using Day = std::chrono::sys_days;

// "YYYYMMDD".
std::string date_text(Day day);

// KOL weekday code: "01" Saturday, "02" Sunday, ... "07" Friday.
std::string weekday_code(Day day);

// Race day `index` (0-based): the weekends from 8 January 2000 on, Saturday then Sunday,
// running on into the years after. A year holds 104 or 106 of them.
Day race_day_date(int index);
inline constexpr int kRaceDaysIn2000 = 104;

// The full year of a race day.
int year_of(Day day);

}  // namespace pelko::sample
