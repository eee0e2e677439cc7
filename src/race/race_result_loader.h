#pragma once
// The race's results and payouts (get_data's part in load_race_result), named by the loaded
// race card; a race not yet run has no result file and loads with empty results.

#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/load_status.h"
#include "race/race_working_set.h"
#include "race/store_session.h"

namespace pelko {

// Empties the 43 race-result values, then fills those the race-result file holds. With a
// session, the folder is held open in it.
LoadStatus load_race_result(RaceWorkingSet& set, const SettingsRecord& settings, const Host& host,
                            StoreSession* session = nullptr);

}  // namespace pelko
