#pragma once
// A store folder of one run, resolved to its host path once, and record 1 of the files
// below it read with one open: the one place where a loader reads a store record. A race
// reads its files (store/race_files.h) from six folders; resolving every path from the top
// and asking for each file's size by name before opening it cost more than reading them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/error.h"
#include "common/host/host.h"
#include "common/host/open_folder_cache.h"
#include "race/load_status.h"
#include "race/race_pack.h"
#include "store/store_name.h"

namespace pelko {

struct StoreRecord {
    LoadStatus status = LoadStatus::no_record;
    std::string bytes;           // record 1, padded with blanks when cut short; empty otherwise
    std::optional<Error> error;  // why, when unreadable: the file's host path and errno
};

class StoreFolderReader {
public:
    // folder: a Windows path in code page 932, as the settings record holds it. The host's
    // current directory is taken now, for a folder relative to it. With `open`, a folder
    // that ends in a separator is held open there, by its host path, and its files are
    // opened below it by their own parts.
    // With `pack`, records are read through the race pack it points to while it points to
    // one (see read_first_record_packed).
    StoreFolderReader(const Host& host, std::string folder, OpenFolderCache* open = nullptr,
                      RacePack* const* pack = nullptr);

    // The host path of folder + name.file, exactly as Host::to_host gives it.
    std::string host_path(std::string_view file) const;

    // Record 1 of folder + name.file, as read_first_record_checked reads it; bad_name when
    // the name was refused, no_record when the file is missing or holds no record,
    // unreadable when it is there but cannot be read. A reader that
    // uses only the record's first used_length bytes may ask for no more (the rest then
    // reads as blanks); whether there is a record is found as for the whole of it.
    StoreRecord read(const StoreName& name, std::size_t record_length,
                     std::size_t used_length = SIZE_MAX) const;

private:
    enum class Form {
        host_path,  // begins with "/": the whole path is one host path
        parts,      // ends in a separator: the file's parts go below the resolved folder
        whole,      // anything else: resolved with the file, every time
    };

    const Host& m_host;
    std::string m_folder;
    Form m_form;
    std::string m_resolved;  // the folder's host path, for Form::parts
    int m_fd = -1;           // the folder open, or -1: files go by their whole host path
    RacePack* const* m_pack = nullptr;
    // The folder below it of the last file read, held open too: the runner files of a race
    // lie in one day folder, opened then by their last part alone. A StoreFolderReader is
    // therefore not to be read from two threads at once.
    mutable std::optional<OpenFolderCache> m_last_parent;
    mutable std::string m_last_parent_path;  // its host path
};

}  // namespace pelko
