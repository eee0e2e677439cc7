/*
 * Rebuilds the list of store files a prediction run opens, using the run's working set and the
 * store's own naming, and reads them as a baseline. The files are the race card plus, per runner,
 * the files named from its horse and jockey keys.
 */
#include "race_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "store/race_files.h"

namespace pelko::bench {

std::vector<std::filesystem::path> race_store_files(const RaceWorkingSet& set,
                                                    std::string_view race_file,
                                                    const SettingsRecord& settings,
                                                    const Host& host) {
    std::vector<RunnerKeys> runners;
    // Runner slots run from 1 to kMaxRunners, so index 0 of the key arrays is not used.
    for (int r = 1; r <= kMaxRunners; ++r) {
        runners.push_back({set.horse_id_key[r], set.jockey_code_key[r]});
    }
    std::vector<std::filesystem::path> files;
    // The race card sits below the year its name begins with.
    for (const pelko::StoreFile& file :
         pelko::race_store_files(race_file.substr(0, 4), race_file, set.race_card, runners)) {
        // Files the naming rule cannot name are left out of the list.
        if (file.name.ok())
            files.push_back(host.to_host(settings.folder(file.folder) + file.name.file));
    }
    return files;
}

std::size_t read_files(const std::vector<std::filesystem::path>& files) {
    std::array<char, 4096> buffer;
    std::size_t total = 0;
    for (const auto& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        // A file that does not open adds nothing, and the others are still read.
        if (fd < 0) continue;
        // Reading stops at end of file or on an error, and only the bytes actually read are
        // counted.
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
            total += std::size_t(n);
        }
        ::close(fd);
    }
    return total;
}

}  // namespace pelko::bench
