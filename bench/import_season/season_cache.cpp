/*
 * Keeps one generated season per days and seed under a cache folder, building it in a ".partial"
 * folder and renaming it into place only after the marker file is written.
 */
#include "season_cache.h"

#include <fstream>

namespace pelko::bench {

namespace fs = std::filesystem;

CachedSeason cached_season(const fs::path& cache_root, const SeasonOptions& options) {
    // For 50 days and seed 2000 the key is "season-50d-seed2000".
    const std::string key =
        "season-" + std::to_string(options.days) + "d-seed" + std::to_string(options.seed);
    const fs::path folder = cache_root / key;
    // Written last, so that an interrupted generation is never taken for a season.
    if (fs::exists(folder / ".complete")) return {folder, {}};

    const fs::path partial = cache_root / (key + ".partial");
    std::error_code ec;
    fs::remove_all(partial, ec);
    fs::create_directories(partial, ec);
    if (ec) return {{}, "cannot create " + partial.string() + ": " + ec.message()};
    if (std::string error = write_season(options, partial); !error.empty()) return {{}, error};
    std::ofstream(partial / ".complete") << key << "\n";
    // Any earlier unmarked folder under the same name is cleared so that the rename can take its
    // place.
    fs::remove_all(folder, ec);
    fs::rename(partial, folder, ec);
    if (ec) return {{}, "cannot name " + folder.string() + ": " + ec.message()};
    return {folder, {}};
}

}  // namespace pelko::bench
