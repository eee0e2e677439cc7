#pragma once
// The folders of the store a run writes into. Each folder a record needs is made once per
// run, one level at a time, its outcome remembered; the folders files go into are held open,
// a few at a time, so that files are named relative to them instead of walking their whole
// path for every open and rename.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/host/host.h"
#include "common/host/open_folder_cache.h"
#include "common/result.h"

namespace pelko {

// A folder of the store as the writer holds it open.
struct FolderHandle {
    int fd = -1;                 // -1 when it cannot be opened (its files then go by full path)
    std::filesystem::path path;  // the host path, for messages
    dev_t device = 0;
};

class WriterFolders {
public:
    explicit WriterFolders(const Host& host) : m_host(host) {}
    WriterFolders(const WriterFolders&) = delete;
    WriterFolders& operator=(const WriterFolders&) = delete;

    // Makes the folder (a Windows path) unless this run made or found it already. A failure
    // is remembered, so later records fail alike.
    const Result<void>& make(const std::string& windows_folder);

    // True when this run made the folder (a Windows path ending in "\"): it holds only the
    // files this run wrote into it.
    bool made_by_run(const std::string& windows_folder) const {
        return m_created.contains(windows_folder);
    }

    // The folder open, by Windows path (fd -1 when it cannot be); valid until the next call.
    // Opened the first time in a run, it loses the temporaries a killed run left in it.
    const FolderHandle& open(const std::string& windows_folder);

    std::size_t folders_made() const { return m_made; }

private:
    const Host& m_host;
    std::unordered_map<std::string, Result<void>> m_made_folders;  // by Windows path
    std::unordered_set<std::string> m_created;                     // made by this run
    // A run writes into a few folders at a time (the year and day folders of one archive);
    // held by Windows path, open to be listed, synced and duplicated.
    OpenFolderCache m_open{O_RDONLY, 16};
    std::unordered_map<std::string, FolderHandle> m_known;  // by Windows path, once opened
    std::unordered_set<std::string> m_swept;                // cleared of temporaries
    FolderHandle m_unopened;
    std::size_t m_made = 0;
};

}  // namespace pelko
