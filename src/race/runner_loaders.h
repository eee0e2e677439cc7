#pragma once
// The per-runner loaders of the working set (get_data's part in load_runner_result and the
// three after it): for each runner row, its result, its entry, its jockey's record and its
// horse's record. Each reads record 1 of one store file;
// a file that is missing or holds no record leaves the values it would set empty. Reading
// never creates a file.

#include <optional>
#include <string>

#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/load_status.h"
#include "race/race_working_set.h"
#include "race/store_folder_reader.h"
#include "race/store_session.h"

namespace pelko {

// The store folders of the per-runner loaders (sei2_folder, den2_folder, kis_folder,
// uma_folder of the settings, blanks trimmed), as the session holds them; each jockey's
// record is read once in the session.
struct RunnerFileReaders {
    RunnerFileReaders(const SettingsRecord& settings, StoreSession& session);

    // The runner file of row r below a store folder: the race's year and date, the slot's
    // horse id. Made once for the three loaders of a row that read one.
    const StoreName& runner_file(const RaceWorkingSet& set, int r) const;

    StoreSession& session;
    const StoreFolderReader &sei2, &den2, &kis, &uma;

private:
    struct NamedRunner {
        std::string year, race_date, horse_id;
        StoreName name;
    };
    mutable std::optional<NamedRunner> m_last;
};

// The loaders of runner row r, in the order load_runners calls them. The first three look
// the runner up by the horse id of its slot and the race's year and date; load_horse then
// replaces horse_name with the horse's name.
LoadStatus load_runner_result(RaceWorkingSet& set, int r, const RunnerFileReaders& folders);
LoadStatus load_runner_entry(RaceWorkingSet& set, int r, const RunnerFileReaders& folders);
LoadStatus load_jockey(RaceWorkingSet& set, int r, const RunnerFileReaders& folders);
LoadStatus load_horse(RaceWorkingSet& set, int r, const RunnerFileReaders& folders);

// The four per-runner loaders for row_idx = 1 to 18; row_idx is 19 afterwards. Without a
// session, one is kept for the field; with one, `host` must be its host.
void load_runners(RaceWorkingSet& set, const SettingsRecord& settings, const Host& host,
                  StoreSession* session = nullptr);

}  // namespace pelko
