#pragma once
// The six KOL files of one race day, built record by record from the season.

#include <string>
#include <utility>
#include <vector>

#include "season.h"

namespace pelko::sample {

struct KolDay {
    std::vector<std::pair<std::string, std::string>> files;  // KOL file name, its bytes
    std::string error;  // a text that code page 932 cannot hold
};

// Race cards and runner entries of every race; results of the races already run; the
// horse records (before the day's races) of the runners that have one; the records of
// the jockeys riding that day.
KolDay write_kol_day(const RaceDay& day, const Season& season);

}  // namespace pelko::sample
