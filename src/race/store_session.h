#pragma once
// What the loads of many races from one host's store keep from one race to the next: the
// store folders resolved and held open, and the records of the files every race reads
// again (the jockeys': some seventy files, read for every runner of every race). A session
// takes the store to stay as it is while it lasts: a backtest keeps one per worker for its
// whole run, the prediction window one for each race it predicts.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "common/host/host.h"
#include "common/host/open_folder_cache.h"
#include "race/store_folder_reader.h"
#include "store/store_name.h"

namespace pelko {

class StoreSession {
public:
    // The host must outlive the session.
    explicit StoreSession(const Host& host) : m_host(host) {}
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    const Host& host() const { return m_host; }

    // StoreFolderReader(host, windows_folder, ...) held open in this session, made once for each
    // folder text and current directory of the host; valid while the session lasts.
    const StoreFolderReader& folder(const std::string& windows_folder);

    // folder.read(name, record_length), read the first time and remembered, a file that
    // is missing or holds no record included; one that could not be read is read again.
    const StoreRecord& read_once(const StoreFolderReader& folder, const StoreName& name,
                                 std::size_t record_length);

    // Reads of the session's folders go through `pack` (see read_first_record_packed) until
    // it is set back to null; it must outlive its use. The records read once stay outside.
    void read_through(RacePack* pack) { m_pack = pack; }

private:
    const Host& m_host;
    OpenFolderCache m_open;
    RacePack* m_pack = nullptr;
    // By folder text and current directory; never dropped while the session lasts, as
    // loaders hold them.
    std::unordered_map<std::string, std::unique_ptr<StoreFolderReader>> m_folders;
    // By folder, record length and file name.
    std::map<std::tuple<const StoreFolderReader*, std::size_t, std::string>, StoreRecord> m_records;
};

// Record 1 of `name` below the store folder `windows_folder`: through the folder as the
// session holds it, or, without a session, one made for this read.
StoreRecord read_store_record(const std::string& windows_folder, const StoreName& name,
                              std::size_t record_length, const Host& host, StoreSession* session);

}  // namespace pelko
