#include "common/host/beneath.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace pelko {
namespace {

// False once the kernel (or a sandbox) refused openat2 itself: the walk is used from then.
std::atomic<bool> g_openat2_usable{true};

bool bad_part(std::string_view part) { return part.empty() || part == "." || part == ".."; }

// The walk: every part opened with O_NOFOLLOW, the folders on the way with O_DIRECTORY.
FileDescriptor walk(int folder_fd, std::string_view relative, int flags, mode_t mode) {
    FileDescriptor held;
    int at = folder_fd;
    for (;;) {
        const std::size_t slash = relative.find('/');
        const std::string part(relative.substr(0, slash));
        if (bad_part(part)) {
            errno = EINVAL;
            return {};
        }
        if (slash == std::string_view::npos) {
            return FileDescriptor(::openat(at, part.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
        }
        FileDescriptor next(
            ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) return {};
        held = std::move(next);
        at = held.get();
        relative.remove_prefix(slash + 1);
    }
}

}  // namespace

FileDescriptor open_beneath(int folder_fd, std::string_view relative, int flags, mode_t mode) {
    if (g_openat2_usable.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = std::uint64_t(flags | O_CLOEXEC | O_NOFOLLOW);
        how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const std::string path(relative);
        const long fd = ::syscall(SYS_openat2, folder_fd, path.c_str(), &how, sizeof how);
        if (fd >= 0) return FileDescriptor(int(fd));
        // ENOSYS: an older kernel; EPERM: a sandbox that refuses the call.
        if (errno != ENOSYS && errno != EPERM) return {};
        g_openat2_usable = false;
    }
    return walk(folder_fd, relative, flags, mode);
}

FileDescriptor make_folders_beneath(int folder_fd, std::string_view relative) {
    FileDescriptor opened = open_beneath(folder_fd, relative, O_PATH | O_DIRECTORY);
    if (opened.valid() || errno != ENOENT) return opened;
    // One part at a time from the top: a part another run makes meanwhile is as good.
    FileDescriptor held;
    int at = folder_fd;
    while (!relative.empty()) {
        const std::size_t slash = relative.find('/');
        const std::string part(relative.substr(0, slash));
        if (bad_part(part)) {
            errno = EINVAL;
            return {};
        }
        if (::mkdirat(at, part.c_str(), 0755) != 0 && errno != EEXIST) return {};
        FileDescriptor next = open_beneath(at, part, O_PATH | O_DIRECTORY);
        if (!next.valid()) return {};
        held = std::move(next);
        at = held.get();
        relative.remove_prefix(slash == std::string_view::npos ? relative.size() : slash + 1);
    }
    return held;
}

bool remove_tree_at(int folder_fd, const char* name) {
    if (::unlinkat(folder_fd, name, 0) == 0 || errno == ENOENT) return true;
    if (errno != EISDIR && errno != EPERM) return false;
    // A folder: emptied through a descriptor of its own, never through a link.
    const int fd = ::openat(folder_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entry_name = entry->d_name;
        if (entry_name == "." || entry_name == "..") continue;
        remove_tree_at(::dirfd(dir), entry->d_name);
    }
    ::closedir(dir);
    return ::unlinkat(folder_fd, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
}

}  // namespace pelko
