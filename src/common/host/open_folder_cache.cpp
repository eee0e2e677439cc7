/*
 * Drops the held folder used longest ago, to make room when the cache is at its limit.
 */
#include "common/host/open_folder_cache.h"

namespace pelko {

void OpenFolderCache::make_room() {
    auto oldest = m_held.begin();
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
        if (it->second.last_use < oldest->second.last_use) oldest = it;
    }
    if (oldest == m_held.end()) return;
    // Else m_last would point at the erased entry.
    if (m_last == &*oldest) m_last = nullptr;
    m_held.erase(oldest);
}

}  // namespace pelko
