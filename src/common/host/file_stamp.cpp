/*
 * Fills a FileStamp from statx, asking for the type, inode, size and both times, and reads the
 * realtime clock those times are measured on.
 */
#include "common/host/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <ctime>

namespace pelko {
namespace {

std::int64_t nanoseconds(const statx_timestamp& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + std::int64_t(t.tv_nsec);
}

}  // namespace

std::optional<FileStamp> file_stamp_at(int folder_fd, const char* name) {
    constexpr unsigned kWanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_CTIME | STATX_MTIME;
    struct statx sx;
    // As stat does: a network file system asks its server again when its copy may be old.
    if (::statx(folder_fd, name, AT_STATX_SYNC_AS_STAT, kWanted, &sx) != 0) {
        // A missing name is a valid answer: a stamp with exists false, distinct from nullopt for a
        // look that failed.
        if (errno == ENOENT) return FileStamp{};
        return std::nullopt;
    }
    // A file system that cannot supply every wanted field, or a name that is not an ordinary file,
    // gives nullopt rather than a stamp holding zeros.
    if ((sx.stx_mask & kWanted) != kWanted || !S_ISREG(sx.stx_mode)) return std::nullopt;
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = ::makedev(sx.stx_dev_major, sx.stx_dev_minor);
    stamp.inode = sx.stx_ino;
    stamp.size = sx.stx_size;
    stamp.changed_ns = nanoseconds(sx.stx_ctime);
    stamp.modified_ns = nanoseconds(sx.stx_mtime);
    return stamp;
}

std::int64_t stamp_clock_now_ns() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace pelko
