#pragma once
// Generated seasons kept between benchmark runs: packing with jlha takes seconds an archive,
// so a season is written once per days and seed and reused afterwards.

#include <filesystem>
#include <string>

#include "season_archives.h"

namespace pelko::bench {

struct CachedSeason {
    std::filesystem::path folder;  // the archives, "YYYYMMDD.lzh"
    std::string error;             // empty when the folder holds the whole season
};

// The season of `options` below `cache_root`, written first when it is not there yet.
CachedSeason cached_season(const std::filesystem::path& cache_root, const SeasonOptions& options);

}  // namespace pelko::bench
