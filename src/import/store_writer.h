#pragma once
// Files records into the data store, one record per file as record 1. A record already in
// its file is not written again; a changed one goes through a temporary file and a rename,
// so a failure leaves the old file whole. Folders are made once per run, one level at a
// time; the store is synced once, at the end, not file by file.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/host/host.h"
#include "import/store_name.h"

namespace pelko {

class StoreWriter {
public:
    explicit StoreWriter(const Host& host) : m_host(host) {}

    enum class Outcome { written, unchanged, failed };
    struct Result {
        Outcome outcome;
        std::string error;  // what failed, with the path
    };

    // Stores `record` under `name` below `store_folder` (a Windows path ending in "\").
    // Bytes of the file beyond the record are kept.
    Result store(std::string_view store_folder, const StoreName& name, std::string_view record);

    // Flushes every file system written to. Empty on success, otherwise what failed.
    std::string sync() const;

    std::size_t folders_made() const { return m_folders_made; }

private:
    // Empty when the folder exists or was made.
    std::string ensure_folder(const std::string& windows_folder);

    const Host& m_host;
    std::unordered_map<std::string, std::string> m_folders;  // Windows path -> error or ""
    std::set<std::filesystem::path> m_written_folders;
    std::size_t m_folders_made = 0;
};

}  // namespace pelko
