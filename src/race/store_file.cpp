#include "race/store_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pelko {
namespace {

// Closes a file descriptor when it goes out of scope.
class OpenFile {
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    ~OpenFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Whole records in `length` bytes, rounded half to even as a real-number division
// converted to a whole number rounds.
std::uint64_t records_in(std::uint64_t length, std::size_t record_length) {
    const std::uint64_t whole = length / record_length;
    const std::uint64_t rest = length % record_length;
    if (rest * 2 > record_length || (rest * 2 == record_length && whole % 2 == 1)) return whole + 1;
    return whole;
}

}  // namespace

std::optional<std::string> read_first_record(const std::string& file, std::size_t record_length) {
    if (record_length == 0) return std::nullopt;
    // Non-blocking, so that a pipe in the store is refused instead of waited on.
    OpenFile open_file(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (open_file.fd() < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(open_file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (records_in(static_cast<std::uint64_t>(st.st_size), record_length) == 0) return std::nullopt;
    std::string record(record_length, ' ');
    std::size_t got = 0;
    while (got < record_length) {
        const ssize_t n = ::pread(open_file.fd(), record.data() + got, record_length - got,
                                  static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got == 0) return std::nullopt;
    return record;
}

}  // namespace pelko
