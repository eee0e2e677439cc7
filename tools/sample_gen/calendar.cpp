#include "calendar.h"

#include <cstdio>

namespace pelko::sample {

long days_from_civil(Date date) {
    const long y = date.year - (date.month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (date.month + 9) % 12;
    const long doy = (153 * mp + 2) / 5 + date.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date civil_from_days(long days) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::string date_text(Date date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

std::string weekday_code(Date date) {
    // 1970-01-01 was a Thursday, code "06" in a week that starts on Saturday.
    const long days = days_from_civil(date);
    const long from_saturday = ((days + 5) % 7 + 7) % 7;
    char text[4];
    std::snprintf(text, sizeof text, "%02ld", from_saturday + 1);
    return text;
}

Date race_day_date(int index) {
    const long first_saturday = days_from_civil({2000, 1, 8});
    return civil_from_days(first_saturday + 7L * (index / 2) + index % 2);
}

}  // namespace pelko::sample
