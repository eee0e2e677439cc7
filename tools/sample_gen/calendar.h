#pragma once
// Dates of the sample season: race days on weekends of 2000, as KOL writes them.

#include <string>

namespace pelko::sample {

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
};

// Days since 1970-01-01 and back (proleptic Gregorian calendar).
long days_from_civil(Date date);
Date civil_from_days(long days);

// "YYYYMMDD".
std::string date_text(Date date);

// KOL weekday code: "01" Saturday, "02" Sunday, ... "07" Friday.
std::string weekday_code(Date date);

// Race day `index` (0-based) of the season: the weekends from 8 January 2000 on,
// Saturday then Sunday. There are 104 of them in the year.
Date race_day_date(int index);
inline constexpr int kRaceDaysIn2000 = 104;

}  // namespace pelko::sample
