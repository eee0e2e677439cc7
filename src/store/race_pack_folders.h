#pragma once
// Where the packs of a store's races lie, outside the store: one folder per store, named
// for its folders, and in it one folder per race day, so that a day the store changed has
// its packs dropped whole.
//
//   ${XDG_CACHE_HOME:-$HOME/.cache}/pelko/race-records/<store>/<YYYYMMDD>/<race>.pack

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/host.h"

namespace pelko {

// ${XDG_CACHE_HOME:-$HOME/.cache}/pelko/race-records; empty when neither is set.
std::filesystem::path default_record_cache_root();

// The folder of the packs of the store whose record folders (race cards, runner entries,
// race results, runner results, horses, as Windows paths) `host` finds where it finds
// them: another store, or this one moved, has packs of its own.
std::filesystem::path store_packs_folder(const std::filesystem::path& root, const Host& host,
                                         const std::vector<std::string>& record_folders);

// The folder of one race day's packs, date as YYYYMMDD.
std::filesystem::path day_packs_folder(const std::filesystem::path& store_packs, int date);

// The pack of race `race` (its race file as the store names it) of day `date`: named by a
// hash of the race, never by the store's own names, and not believed for another race.
std::filesystem::path race_pack_file(const std::filesystem::path& store_packs, int date,
                                     std::string_view race);

}  // namespace pelko
