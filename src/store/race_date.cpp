/*
 * Checks an eight-digit YYYYMMDD text by building a std::chrono date and letting ok() reject
 * impossible days, so 20000230 fails while 20000229, a leap day, passes.
 */
#include "store/race_date.h"

#include <chrono>

namespace pelko {

std::optional<int> parse_race_date(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    const std::chrono::year_month_day day{std::chrono::year(value / 10000),
                                          std::chrono::month(unsigned(value / 100 % 100)),
                                          std::chrono::day(unsigned(value % 100))};
    if (!day.ok()) return std::nullopt;
    return value;
}

}  // namespace pelko
