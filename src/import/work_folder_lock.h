#pragma once
// Keeps a second import, from this process or another, out of a work folder while a run
// uses it: an exclusive flock on the folder itself, so emptying the folder cannot lose it.

#include <filesystem>

#include "common/host/fd_io.h"
#include "common/result.h"

namespace pelko {

class WorkFolderLock {
public:
    // The lock on `folder`, or why it cannot be had (another import holds it, or the
    // folder cannot be opened or locked).
    static Result<WorkFolderLock> take(const std::filesystem::path& folder);

private:
    explicit WorkFolderLock(FileDescriptor folder) : m_folder(std::move(folder)) {}

    FileDescriptor m_folder;  // closing it releases the lock
};

}  // namespace pelko
