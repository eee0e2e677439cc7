#pragma once
// The name of a race file as pelko-cli takes it: YYYYMMDDVVRR.dat (race date, venue, race).

#include <string>

namespace pelko {

inline constexpr const char* kRaceFileForm = "YYYYMMDDVVRR.dat";

// True for twelve digits whose first eight name a real day, followed by ".dat".
bool is_race_file_name(const std::string& name);

// A CLI11 check: empty when the name is well formed, else what was expected.
std::string check_race_file_name(const std::string& name);

}  // namespace pelko
