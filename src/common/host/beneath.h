#pragma once
// Files below a folder held open, reached without following a link on the way: a folder
// that others may write into (a cache) can then not send a read, a write or a removal
// elsewhere. The folder itself, and the path that led to it, may be links.

#include <sys/types.h>

#include <string_view>

#include "common/host/fd_io.h"

namespace pelko {

// Opens `relative` ("a/b/c", no "..", no leading "/") below the folder open as `folder_fd`
// with `flags`, refusing (ELOOP, or EXDEV where the kernel tells so) any link in it, the
// last part included. openat2 does it in one call where the kernel has it; else the parts
// are opened one by one, each with O_NOFOLLOW.
FileDescriptor open_beneath(int folder_fd, std::string_view relative, int flags, mode_t mode = 0);

// The folder `relative` below `folder_fd`, made with its missing parts (mode 0755) when
// missing; a link on the way is refused as above.
FileDescriptor make_folders_beneath(int folder_fd, std::string_view relative);

// Removes the entry `name` of the folder open as `folder_fd`, and when it is a folder,
// everything below it, without following any link it holds (a link is removed itself).
// True when nothing of that name is left.
bool remove_tree_at(int folder_fd, const char* name);

}  // namespace pelko
