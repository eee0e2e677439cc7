#pragma once
// What the race-card folder holds: its year folders (YYYY) and the files of each, listed in
// one way for every reader. The race list shows every file of a year folder; the readers
// that want races take those RaceFileName accepts.

#include <string>
#include <vector>

#include "common/host/host.h"
#include "common/result.h"

namespace pelko {

// The year folders below the race-card folder `race_cards` (a Windows path): four-digit
// names, in order. A folder that is not there holds none; one that cannot be listed is
// `cannot_list_folder`.
Result<std::vector<std::string>> year_folders(const Host& host, const std::string& race_cards);

// The files of year folder `year` below the store folder `folder`, in the order the race
// list (File1) shows them, so that an index into one is an index into the other.
Result<std::vector<std::string>> year_folder_files(const Host& host, const std::string& folder,
                                                   const std::string& year);

// The Windows path of year folder `year` below the store folder `folder`.
std::string year_folder(const std::string& folder, const std::string& year);

}  // namespace pelko
