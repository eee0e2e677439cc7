#pragma once
// An installation in a temporary folder with a season's archives in its archive folder,
// whose store can be emptied back to what setup left between timed runs.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/host/host.h"
#include "import/import_paths.h"

namespace pelko::bench {

class SeasonInstall {
public:
    explicit SeasonInstall(const std::filesystem::path& season);
    ~SeasonInstall();
    SeasonInstall(const SeasonInstall&) = delete;
    SeasonInstall& operator=(const SeasonInstall&) = delete;

    const Host& host() const { return m_host; }
    const ImportPaths& folders() const { return m_folders; }
    const std::vector<std::filesystem::path>& archives() const { return m_archives; }
    const std::string& error() const { return m_error; }

    // Deletes every store file and folder that setup did not make, then syncs, so that the
    // next timed run starts on a clean disk.
    void reset_store() const;
    // Flushes the file system of the installation to disk.
    void sync() const;
    // Every file and folder below the store folders: path -> hash of the bytes (0 for a folder).
    std::map<std::string, std::size_t> store_digest() const;

private:
    std::vector<std::filesystem::path> store_folders() const;

    std::filesystem::path m_root;
    Host m_host;
    ImportPaths m_folders;
    std::vector<std::filesystem::path> m_archives;  // in the archive folder, in import order
    std::vector<std::filesystem::path> m_setup_folders;
    std::string m_error;
};

}  // namespace pelko::bench
