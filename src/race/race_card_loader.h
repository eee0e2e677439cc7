#pragma once
// The first loader of a race (get_data's start, load_race_card): the race card, whose year,
// date, venue and race number name every other file of the race.

#include <string_view>

#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/load_status.h"
#include "race/race_working_set.h"
#include "race/store_session.h"

namespace pelko {

// Reads den1_folder + race_card_file_name(first four characters of the name, name) into race_card;
// the race card is all blanks when the file is missing or holds no record. race_file: the name
// chosen in the file list (UTF-8), "200001050511.dat". With a session, the folder is held
// open in it.
LoadStatus load_race_card(RaceWorkingSet& set, std::string_view race_file,
                          const SettingsRecord& settings, const Host& host,
                          StoreSession* session = nullptr);

}  // namespace pelko
