#pragma once
// Folders held open by host path, so that the files below them are opened by their name
// relative to the folder: the kernel then walks the few parts below the folder for every
// file instead of the whole path from the root. A folder held open is taken to stay the
// folder it was for as long as it is held: until the OpenFolders goes, as descriptors
// handed out stay in use.

#include <string>
#include <unordered_map>

#include "common/host/fd_io.h"

namespace pelko {

class OpenFolders {
public:
    // The folder at host path `path`, opened the first time it is asked for (O_PATH: no
    // right to list it is needed, only to pass through it, checked file by file); -1 when
    // it cannot be opened, which is not remembered, as the folder may yet appear.
    int fd(const std::string& path);

private:
    std::unordered_map<std::string, FileDescriptor> m_fds;
};

}  // namespace pelko
