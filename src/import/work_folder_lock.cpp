/*
 * Takes an exclusive, non-blocking flock on the work folder's own descriptor, so a second import
 * fails at once instead of waiting.
 */
#include "import/work_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace pelko {

Result<WorkFolderLock> WorkFolderLock::take(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return os_error(ErrorCode::work_folder_unusable, folder.string(), errno);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return os_error(ErrorCode::work_folder_in_use, folder.string(), 0);
        return os_error(ErrorCode::work_folder_unlockable, folder.string(), errno);
    }
    return WorkFolderLock(std::move(fd));
}

}  // namespace pelko
