#pragma once
// A synthetic season of KOL archives for timing the import: one LZH archive per race day
// (two venues of twelve races, ten to sixteen runners each, about a thousand records),
// packed by jlha. Horses come back every few weeks and the same jockeys ride every day,
// their records changing with their results, as a real season's data does.

#include <cstdint>
#include <filesystem>
#include <string>

namespace pelko::bench {

struct SeasonOptions {
    int days = 50;  // race days, Saturdays and Sundays of 2000 from 8 January: 1 to 104
    std::uint64_t seed = 2000;
};

// Writes "YYYYMMDD.lzh" for every race day into `folder`, which must exist. The same
// options give the same records. Empty on success, otherwise what failed.
std::string write_season(const SeasonOptions& options, const std::filesystem::path& folder);

}  // namespace pelko::bench
