#include "common/host/fd_io.h"

#include <unistd.h>

#include <cerrno>

namespace pelko {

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
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace pelko
