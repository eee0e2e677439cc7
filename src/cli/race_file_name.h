#pragma once
// The check of a race file name as pelko-cli takes it: YYYYMMDDVVRR.dat (race date, venue,
// race), the store's RaceFileName.

#include <string>

namespace pelko {

// A CLI11 check: empty when the name is well formed, else what was expected.
std::string check_race_file_name(const std::string& name);

}  // namespace pelko
