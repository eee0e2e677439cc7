#pragma once
// Files records into the data store, one record per file as record 1. A record already in
// its file is not written again; a changed one goes through a temporary file and a rename,
// so a failure leaves the old file whole. Folders are made once per run, one level at a
// time, and files are named relative to their open folder; the store is synced at the end
// (and may be synced behind the run as it goes), not file by file.
//
// Replacing a file that exists costs the file system about ten times a new one: it starts
// writing the new bytes at once, so that a crash cannot leave the file empty. A run may
// therefore hold such replacements back (hold_rewrites): a later record for the same file
// then takes the earlier one's place, and a season's import replaces each jockey's file
// once instead of once a race day. Held replacements are written by flush() and sync(), and
// whenever they outgrow their budget; one that fails then is told by take_failures().

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/host/fd_io.h"
#include "common/host/host.h"
#include "common/host/temp_names.h"
#include "common/result.h"
#include "import/background_sync.h"
#include "import/held_rewrites.h"
#include "import/writer_folders.h"
#include "store/store_name.h"

namespace pelko {

// A held replacement that could not be written: none of its records is stored.
struct RewriteFailure {
    std::vector<HeldRecord> records;
    Error error;
};

class StoreWriter {
public:
    explicit StoreWriter(const Host& host);
    // Writes what is still held back; its failures are then lost: call flush() first.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    enum class Stored { written, unchanged };

    // From now on replacements of existing files are held back, up to `budget` bytes.
    void hold_rewrites(std::size_t budget);

    // Stores `record` under `name` below `store_folder` (a Windows path ending in "\").
    // Bytes of the file beyond the record are kept. `origin` names the record in a failure
    // told later.
    Result<Stored> store(std::string_view store_folder, const StoreName& name,
                         std::string_view record, RecordOrigin origin = {});

    // The race days (YYYYMMDD) of the files written, or held to be, since the last call.
    std::set<int> take_days_written() { return std::exchange(m_days_written, {}); }

    // Writes the held replacements now.
    void flush();
    // The held replacements that failed since the last call.
    std::vector<RewriteFailure> take_failures() { return std::exchange(m_failures, {}); }
    // Records of held replacements whose files held those very bytes when they were to be
    // written (a second import of the same archives): nothing was written for them.
    std::vector<HeldRecord> take_unwritten() { return std::exchange(m_unwritten, {}); }

    // Writes what is held back, then flushes every file system written to; what failed.
    std::vector<Error> sync();

    // From now on sync_behind() flushes the file systems written to so far on a thread of
    // its own (started here), unless a flush is under way already, so that the disk writes
    // while the run goes on; sync() waits for it and tells its failures.
    void start_syncing_behind();
    void sync_behind();

    std::size_t folders_made() const { return m_folders.folders_made(); }

private:
    Result<Stored> store_record(std::string_view store_folder, const StoreName& name,
                                std::string_view record, RecordOrigin origin);
    // The old way, by full path, for a file whose folder cannot be opened.
    Result<Stored> store_by_path(std::string_view record);
    // Writes `bytes` as the file `name` of `folder` unless it holds them already.
    // True when the file was replaced, false when it held the bytes already.
    Result<bool> write_held(const HeldRewrite& rewrite);
    void written_into(const FolderHandle& folder);

    const Host& m_host;
    WriterFolders m_folders;
    TempNames m_temps;
    std::unique_ptr<HeldRewrites> m_held;
    std::vector<RewriteFailure> m_failures;
    std::vector<HeldRecord> m_unwritten;
    std::set<int> m_days_written;
    // Written to: one open folder per file system, and folders written by full path.
    std::map<dev_t, std::pair<FileDescriptor, std::filesystem::path>> m_devices;
    std::unique_ptr<BackgroundSync> m_syncing_behind;
    std::set<std::filesystem::path> m_path_folders;
    // Reused from record to record.
    std::string m_file, m_folder, m_name, m_old, m_content;
};

}  // namespace pelko
