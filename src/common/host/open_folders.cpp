/*
 * Opens each host folder once and hands the held descriptor back on every later ask.
 */
#include "common/host/open_folders.h"

#include <fcntl.h>

namespace pelko {

int OpenFolders::fd(const std::string& path) {
    if (const auto found = m_fds.find(path); found != m_fds.end()) return found->second.get();
    FileDescriptor folder(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    // Not stored, so a later call tries the open again.
    if (!folder.valid()) return -1;
    return m_fds.emplace(path, std::move(folder)).first->second.get();
}

}  // namespace pelko
