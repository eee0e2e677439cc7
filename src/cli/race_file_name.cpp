/*
 * Returns an empty message when RaceFileName::parse accepts the name, else one giving the expected
 * form with an example.
 */
#include "cli/race_file_name.h"

#include "store/race_file_name.h"

namespace pelko {

std::string check_race_file_name(const std::string& name) {
    if (RaceFileName::parse(name)) return {};
    return "'" + name + "' is not a race file name; expected " + std::string(RaceFileName::kForm) +
           " (race date, venue, race number), e.g. 200001290511.dat";
}

}  // namespace pelko
