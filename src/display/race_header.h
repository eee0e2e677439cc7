#pragma once
// The race header of the prediction window (hyouji, "display": show_race_date and the two
// after it): date and post time, meeting and race, and race name, from the loaded race card.

#include <string>

#include "race/race_working_set.h"

namespace pelko {

// Label3: "2000年1月5日(水 )"; Label9: "発走時間" and the post time as stored.
void show_race_date(const RaceWorkingSet& set, std::string& Label3, std::string& Label9);

// Label4: "1回京都5日11Ｒ" (meeting, racecourse, day of the meeting, race number).
void show_race_title(const RaceWorkingSet& set, std::string& Label4);

// Label5: the race name as stored, trailing blanks included.
void show_race_name(const RaceWorkingSet& set, std::string& Label5);

}  // namespace pelko
