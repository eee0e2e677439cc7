#pragma once
// The folders of the store a run writes into. Each folder a record needs is made once per
// run, one level at a time, its outcome remembered; the folders files go into are kept
// open, a few at a time, so that files are named relative to them instead of walking
// their whole path for every open and rename.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/host/fd_io.h"
#include "common/host/host.h"
#include "common/result.h"

namespace pelko {

// A folder of the store, open; fd is not valid when it cannot be opened (its files then go
// by their full path).
struct OpenFolder {
    FileDescriptor fd;
    std::filesystem::path path;  // the host path, for messages
    dev_t device = 0;
};

class StoreFolders {
public:
    explicit StoreFolders(const Host& host) : m_host(host) {}
    StoreFolders(const StoreFolders&) = delete;
    StoreFolders& operator=(const StoreFolders&) = delete;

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
    const OpenFolder& open(const std::string& windows_folder);

    std::size_t folders_made() const { return m_made; }

private:
    struct Entry {
        OpenFolder folder;
        std::uint64_t last_use = 0;
    };
    void close_least_used();

    const Host& m_host;
    std::unordered_map<std::string, Result<void>> m_made_folders;  // by Windows path
    std::unordered_set<std::string> m_created;                     // made by this run
    std::unordered_map<std::string, Entry> m_open;                 // Windows path -> open folder
    std::unordered_set<std::string> m_swept;                       // cleared of temporaries
    OpenFolder m_unopened;
    std::uint64_t m_uses = 0;
    std::size_t m_made = 0;
};

}  // namespace pelko
