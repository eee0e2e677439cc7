#pragma once
// Loading one race from the data store into the working set (get_data, "get data").
// Every loader reads record 1 of one store file; a file that is missing or holds no
// record leaves the values it would have set empty. Reading never creates a file.
//
// Folders come from the settings record (den1_folder ... kis_folder, blanks trimmed); the
// race identity (year, race_date, venue_code, race_no) from the loaded race card.

#include <string_view>

#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/load_status.h"
#include "race/race_working_set.h"

namespace pelko {

// Reads den1_folder + first four characters of the name + "\" + name into race_card; the
// race card is all blanks when the file holds no record. race_file: the name chosen in
// the file list (UTF-8), "200001050511.dat".
LoadStatus load_race_card(RaceWorkingSet& set, std::string_view race_file,
                          const SettingsRecord& settings, const Host& host);

// Empties the 43 race-result values, then fills those the race-result file holds.
LoadStatus load_race_result(RaceWorkingSet& set, const SettingsRecord& settings, const Host& host);

// The per-runner loaders of runner row r, called in this order. The first three look the
// runner up by the horse id of its slot; load_horse then replaces horse_name with the
// horse's name.
LoadStatus load_runner_result(RaceWorkingSet& set, int r, const SettingsRecord& settings,
                              const Host& host);
LoadStatus load_runner_entry(RaceWorkingSet& set, int r, const SettingsRecord& settings,
                             const Host& host);
LoadStatus load_jockey(RaceWorkingSet& set, int r, const SettingsRecord& settings,
                       const Host& host);
LoadStatus load_horse(RaceWorkingSet& set, int r, const SettingsRecord& settings, const Host& host);

// The four per-runner loaders for row_idx = 1 to 18; row_idx is 19 afterwards.
void load_runners(RaceWorkingSet& set, const SettingsRecord& settings, const Host& host);

}  // namespace pelko
