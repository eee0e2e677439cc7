/*
 * Implements FileDescriptor closing and the whole-buffer helpers. write_all and pread_all loop
 * over partial transfers and retry after EINTR. read_whole sizes its buffer from fstat, then fills
 * it through pread_all.
 */
#include "common/host/fd_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pelko {

// release empties the object before closing, so the destructor never closes the same number again,
// even when this close fails.
bool FileDescriptor::close() { return ::close(release()) == 0; }

void FileDescriptor::reset() {
    if (m_fd >= 0) ::close(release());
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool pread_all(int fd, char* out, std::size_t length, off_t offset, std::size_t& got) {
    got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, out + got, length - got, offset + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A pread returning 0 is the end of the file, so got may stay below length without an
        // error.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool read_whole(int fd, std::string& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    const bool ok = pread_all(fd, bytes.data(), bytes.size(), 0, got);
    bytes.resize(got);
    return ok;
}

}  // namespace pelko
