#include "race/store_session.h"

#include <utility>

namespace pelko {

const StoreFolderReader& StoreSession::folder(const std::string& windows_folder) {
    // A relative folder resolves against the current directory of the moment.
    std::string key = windows_folder;
    key += '\0';
    key += m_host.current_dir().native();
    if (const auto found = m_folders.find(key); found != m_folders.end()) return *found->second;
    auto made = std::make_unique<StoreFolderReader>(m_host, windows_folder, &m_open, &m_pack);
    return *m_folders.emplace(std::move(key), std::move(made)).first->second;
}

const StoreRecord& StoreSession::read_once(const StoreFolderReader& folder, const StoreName& name,
                                           std::size_t record_length) {
    static const StoreRecord kBadName{LoadStatus::bad_name, {}, std::nullopt};
    if (!name.ok()) return kBadName;
    const auto [entry, first] = m_records.try_emplace({&folder, record_length, name.file});
    // A file that could not be read is read again when next asked for: the failure may
    // have passed, and it must not fail every later race of the session unseen.
    if (first || entry->second.status == LoadStatus::unreadable) {
        // The jockeys' files are read once a run, not once a race: no race's pack holds them.
        RacePack* const pack = std::exchange(m_pack, nullptr);
        entry->second = folder.read(name, record_length);
        m_pack = pack;
    }
    return entry->second;
}

StoreRecord read_store_record(const std::string& windows_folder, const StoreName& name,
                              std::size_t record_length, const Host& host, StoreSession* session) {
    if (session) return session->folder(windows_folder).read(name, record_length);
    return StoreFolderReader(host, windows_folder).read(name, record_length);
}

}  // namespace pelko
