#include "common/host/record_file.h"

#include "common/host/fd_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>

namespace pelko {

namespace {

// Closes a file descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

std::string errno_text(const std::string& what, const std::filesystem::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

std::uint64_t record_count(const std::filesystem::path& file, std::size_t record_length) {
    struct stat st{};
    if (record_length == 0 || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const auto length = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t whole = length / record_length;
    const std::uint64_t rest = length % record_length;
    // Half to even, as a real-number division converted to a whole number would round.
    if (rest * 2 > record_length || (rest * 2 == record_length && whole % 2 == 1)) return whole + 1;
    return whole;
}

std::optional<std::string> read_record(const std::filesystem::path& file,
                                       std::size_t record_length, std::uint64_t r) {
    if (r == 0 || record_length == 0) return std::nullopt;
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    std::string record(record_length, ' ');
    std::size_t got = 0;
    const auto offset = static_cast<off_t>((r - 1) * record_length);
    if (!pread_all(fd.get(), record.data(), record_length, offset, got) || got == 0) {
        return std::nullopt;
    }
    return record;
}

std::optional<std::string> read_file(const std::filesystem::path& file) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    if (!pread_all(fd.get(), bytes.data(), bytes.size(), 0, got)) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

std::string write_file_atomically(const std::filesystem::path& file, std::string_view bytes) {
    // A per-process counter keeps temporary names unique without a random source per call.
    static thread_local std::uint64_t counter =
        std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32);
    // A hidden name, so a temporary left by a crash never shows in a folder listing.
    const std::filesystem::path temp =
        file.parent_path() / ("." + file.filename().string() + ".tmp" + std::to_string(::getpid()) +
                              "_" + std::to_string(++counter));
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) return errno_text("cannot create", temp);
    if (!write_all(fd.get(), bytes)) {
        std::string error = errno_text("cannot write", temp);
        ::unlink(temp.c_str());
        return error;
    }
    if (::close(fd.release()) != 0) {
        std::string error = errno_text("cannot close", temp);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string error = errno_text("cannot replace", file);
        ::unlink(temp.c_str());
        return error;
    }
    return {};
}

std::string write_record(const std::filesystem::path& file, std::size_t record_length,
                         std::uint64_t r, std::string_view record) {
    if (r == 0 || record.size() != record_length) return "bad record for " + file.string();
    std::string bytes = read_file(file).value_or(std::string());
    const std::size_t offset = (r - 1) * record_length;
    if (bytes.size() < offset + record_length) bytes.resize(offset + record_length, '\0');
    bytes.replace(offset, record_length, record);
    return write_file_atomically(file, bytes);
}

}  // namespace pelko
