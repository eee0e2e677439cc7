#include "import/store_file_io.h"

#include "common/host/fd_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace pelko {
namespace {

std::string errno_text(const std::string& what, const std::filesystem::path& file, int error) {
    return what + " " + file.string() + ": " + std::strerror(error);
}

}  // namespace

bool read_store_file(const OpenFolder& folder, const std::string& name, std::string& bytes) {
    const int fd = ::openat(folder.fd, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n =
                ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    return ok;
}

TempNames::TempNames()
    : m_suffix(".tmp" + std::to_string(::getpid()) + "_"),
      m_counter(std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)) {}

std::string TempNames::next(const std::string& name) {
    return "." + name + m_suffix + std::to_string(++m_counter);
}

std::string replace_store_file(const OpenFolder& folder, const std::string& name,
                               std::string_view bytes, TempNames& temps) {
    const std::string temp = temps.next(name);
    const int fd = ::openat(folder.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno_text("cannot create", folder.path / temp, errno);
    if (!write_all(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        ::unlinkat(folder.fd, temp.c_str(), 0);
        return errno_text("cannot write", folder.path / temp, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlinkat(folder.fd, temp.c_str(), 0);
        return errno_text("cannot close", folder.path / temp, error);
    }
    if (::renameat(folder.fd, temp.c_str(), folder.fd, name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder.fd, temp.c_str(), 0);
        return errno_text("cannot replace", folder.path / name, error);
    }
    return {};
}

}  // namespace pelko
