/*
 * Makes and opens the store folders a run writes into, keyed by Windows path. make() remembers
 * each outcome and counts only the folders it created; open() takes descriptors from a small
 * cache, records each folder's device once fstat succeeds, and clears old temporaries the first
 * time a folder is opened.
 */
#include "import/writer_folders.h"

#include <sys/stat.h>

#include "common/host/folders.h"
#include "common/host/temp_names.h"

namespace pelko {

const Result<void>& WriterFolders::make(const std::string& windows_folder) {
    const auto known = m_made_folders.find(windows_folder);
    if (known != m_made_folders.end()) return known->second;
    const auto folder = m_host.to_host(windows_folder);
    const Result<bool> created = make_folder(folder);
    Result<void> made;
    if (!created) {
        made = created.error();
    } else if (*created) {
        ++m_made;
        m_created.insert(windows_folder);
    }
    // A folder that already existed yields success but is neither counted nor marked as made by
    // this run.
    return m_made_folders.emplace(windows_folder, std::move(made)).first->second;
}

const FolderHandle& WriterFolders::open(const std::string& windows_folder) {
    const OpenFolderCache::Held held = m_open.find_or_open(
        windows_folder, [&] { return m_host.to_host(windows_folder).native(); });
    auto known = m_known.find(windows_folder);
    if (held.fd >= 0 && known == m_known.end()) {
        FolderHandle folder;
        folder.path = m_host.to_host(windows_folder);
        struct stat st {};
        // Not remembered: a folder whose device cannot be told is written by full path.
        if (::fstat(held.fd, &st) == 0) {
            folder.device = st.st_dev;
            known = m_known.emplace(windows_folder, std::move(folder)).first;
        }
    }
    if (held.fd < 0 || known == m_known.end()) {
        // Not remembered: a folder that cannot be opened now may appear later.
        m_unopened.path = m_host.to_host(windows_folder);
        return m_unopened;
    }
    // The stored handle takes the descriptor the cache returned on this call, not the one from the
    // first opening.
    known->second.fd = held.fd;
    if (m_swept.insert(windows_folder).second) remove_stale_temps(held.fd);
    return known->second;
}

}  // namespace pelko
