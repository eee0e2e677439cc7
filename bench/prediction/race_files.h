#pragma once
// The store files one prediction run reads, and reading them alone: the floor a run's
// time is compared with.

#include <filesystem>
#include <vector>

#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/race_working_set.h"

namespace pelko::bench {

// The race card, the race result and, per runner, its result, entry, jockey and horse
// files, as host paths; taken from the working set a run has just filled. race_file:
// the name chosen in the race list, "200001050511.dat".
std::vector<std::filesystem::path> race_store_files(const RaceWorkingSet& set,
                                                    std::string_view race_file,
                                                    const SettingsRecord& settings,
                                                    const Host& host);

// Opens and reads each file whole; the number of bytes read.
std::size_t read_files(const std::vector<std::filesystem::path>& files);

}  // namespace pelko::bench
