#pragma once
// The 22 bytes that begin race-card, runner-entry, race-result and runner-result records.

#include "store/kol_field.h"

namespace pelko::kol_race_header {

inline constexpr KolField kVenueCode{0, 2};  // racecourse code, see venue_name
inline constexpr KolField kYear{2, 4};
inline constexpr KolField kMeetingNo{6, 2};   // 回, meeting number
inline constexpr KolField kMeetingDay{8, 2};  // 日, day of the meeting
inline constexpr KolField kRaceNo{10, 2};
inline constexpr KolField kRaceDate{12, 8};     // YYYYMMDD
inline constexpr KolField kWeekdayCode{20, 2};  // see weekday_name
inline constexpr std::size_t kLength = 22;

static_assert(kWeekdayCode.end() == kLength);

}  // namespace pelko::kol_race_header
