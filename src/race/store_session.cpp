#include "race/store_session.h"

namespace pelko {

const StoreRecord& StoreSession::read_once(const StoreFolder& folder, const StoreName& name,
                                           std::size_t record_length) {
    static const StoreRecord kBadName{LoadStatus::bad_name, {}};
    if (!name.ok()) return kBadName;
    const auto [entry, first] =
        m_records.try_emplace(std::to_string(record_length) + ':' + folder.host_path(name.file));
    if (first) entry->second = folder.read(name, record_length);
    return entry->second;
}

}  // namespace pelko
