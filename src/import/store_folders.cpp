/*
 * Makes and opens the store folders a run writes into, all keyed by their Windows path. make()
 * remembers each folder's outcome, whether it succeeded or failed, and notes the folders this run
 * created. open() keeps at most kMaxOpen folder descriptors, evicting the one used longest ago by
 * the m_uses counter, and sweeps stale temporaries the first time a run opens each folder.
 */
#include "import/store_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/host/folders.h"
#include "common/host/temp_names.h"

namespace pelko {
namespace {

// A run writes into a few folders at a time (the year and day folders of one archive).
constexpr std::size_t kMaxOpen = 16;

}  // namespace

const Result<void>& StoreFolders::make(const std::string& windows_folder) {
    const auto known = m_made_folders.find(windows_folder);
    if (known != m_made_folders.end()) return known->second;
    const auto folder = m_host.to_host(windows_folder);
    // True when this call created the folder, false when it already existed; only created folders
    // count toward folders_made and made_by_run.
    const Result<bool> created = make_folder(folder);
    Result<void> made;
    if (!created) {
        made = created.error();
    } else if (*created) {
        ++m_made;
        m_created.insert(windows_folder);
    }
    // A failure is stored too, so later records in the same folder get the same error without
    // retrying.
    return m_made_folders.emplace(windows_folder, std::move(made)).first->second;
}

const OpenFolder& StoreFolders::open(const std::string& windows_folder) {
    if (const auto found = m_open.find(windows_folder); found != m_open.end()) {
        found->second.last_use = ++m_uses;
        return found->second.folder;
    }
    OpenFolder folder;
    folder.path = m_host.to_host(windows_folder);
    FileDescriptor fd(::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
        // Not remembered: a folder that cannot be opened now may appear later.
        m_unopened = std::move(folder);
        return m_unopened;
    }
    folder.fd = std::move(fd);
    folder.device = st.st_dev;
    // m_swept outlives eviction, so a folder closed and then reopened is not swept again.
    if (m_swept.insert(windows_folder).second) remove_stale_temps(folder.fd.get());
    if (m_open.size() >= kMaxOpen) close_least_used();
    return m_open.emplace(windows_folder, Entry{std::move(folder), ++m_uses}).first->second.folder;
}

void StoreFolders::close_least_used() {
    auto oldest = m_open.begin();
    for (auto it = m_open.begin(); it != m_open.end(); ++it) {
        if (it->second.last_use < oldest->second.last_use) oldest = it;
    }
    // Guards the case of an empty map, where begin() is end().
    if (oldest == m_open.end()) return;
    m_open.erase(oldest);
}

}  // namespace pelko
