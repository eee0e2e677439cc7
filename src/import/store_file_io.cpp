/*
 * Reads and replaces store files through the open descriptor of their folder, and clears away
 * temporaries that dead processes left behind. A replacement writes a new temporary created with
 * O_EXCL, closes it and renames it over the target; on any failure the temporary is unlinked, and
 * the result is an error message instead of a status code. Temporary names carry the writer's pid
 * and a counter, ".<name>.tmp<pid>_<counter>", which temp_owner parses again so that
 * remove_stale_temps deletes only files whose process kill(pid, 0) reports as gone.
 */
#include "import/store_file_io.h"

#include "common/host/fd_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>
#include <string_view>

namespace pelko {
namespace {

// Produces messages such as "cannot create <path>: <strerror text>".
std::string errno_text(const std::string& what, const std::filesystem::path& file, int error) {
    return what + " " + file.string() + ": " + std::strerror(error);
}

// An empty string does not count as digits, so ".a.tmp_1" and ".a.tmp1_" are both rejected.
bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that made a temporary named ".<name>.tmp<pid>_<counter>"; 0 when `name` is
// not such a temporary.
pid_t temp_owner(std::string_view name) {
    // Example: ".a.kol.tmp1234_7" gives tmp at the final ".tmp" and cut at the '_', so the pid is
    // "1234" and the counter "7". rfind means a ".tmp" earlier in the name does not confuse the
    // parse.
    if (!name.starts_with('.')) return 0;
    const std::size_t tmp = name.rfind(".tmp");
    const std::size_t cut = name.rfind('_');
    // tmp == 0 rejects names whose leading dot is the one of ".tmp", which leaves no file name at
    // all.
    if (tmp == std::string_view::npos || tmp == 0 || cut == std::string_view::npos || cut < tmp) {
        return 0;
    }
    const std::string_view pid = name.substr(tmp + 4, cut - tmp - 4);
    if (!all_digits(pid) || !all_digits(name.substr(cut + 1))) return 0;
    pid_t owner = 0;
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), owner);
    // from_chars fails on a pid too large for pid_t, which yields 0 and keeps the file.
    return error == std::errc() && end == pid.data() + pid.size() ? owner : 0;
}

bool has_ended(pid_t process) {
    // This process's own temporaries are never counted as stale. Signal 0 only checks whether the
    // process exists; EPERM means it does, under another user, so only ESRCH counts as ended.
    return process != ::getpid() && ::kill(process, 0) != 0 && errno == ESRCH;
}

}  // namespace

// The size comes from fstat, and pread walks it by offset. EINTR retries the read, an error makes
// the result false, and an early end of file keeps the bytes that were read with ok left true.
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
        // Trims the string to what was actually read when the file shrank while it was being read.
        bytes.resize(got);
    }
    ::close(fd);
    return ok;
}

TempNames::TempNames()
    : m_suffix(".tmp" + std::to_string(::getpid()) + "_"),
      m_counter(std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)) {}

std::string TempNames::next(const std::string& name) {
    // Example: name "a.kol" in process 1234 gives ".a.kol.tmp1234_<counter+1>".
    return "." + name + m_suffix + std::to_string(++m_counter);
}

void remove_stale_temps(const OpenFolder& folder) {
    // A handle of its own: closedir closes the one it reads.
    const int fd = ::openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Any failure to list the folder is silent: the sweep is best effort.
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // "." and ".." and every ordinary file name yield 0 here and are left alone.
        const pid_t owner = temp_owner(entry->d_name);
        // The name is unlinked relative to folder.fd, which stays open after closedir.
        if (owner > 0 && has_ended(owner)) ::unlinkat(folder.fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

std::string replace_store_file(const OpenFolder& folder, const std::string& name,
                               std::string_view bytes, TempNames& temps) {
    const std::string temp = temps.next(name);
    // O_EXCL makes creation fail rather than write into a file that already has this name.
    const int fd = ::openat(folder.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno_text("cannot create", folder.path / temp, errno);
    if (!write_all(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        ::unlinkat(folder.fd, temp.c_str(), 0);
        return errno_text("cannot write", folder.path / temp, error);
    }
    // close is checked because write errors can first surface when the file is closed.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlinkat(folder.fd, temp.c_str(), 0);
        return errno_text("cannot close", folder.path / temp, error);
    }
    // renameat replaces `name` in one step, so a reader sees either the old content or the new.
    if (::renameat(folder.fd, temp.c_str(), folder.fd, name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder.fd, temp.c_str(), 0);
        return errno_text("cannot replace", folder.path / name, error);
    }
    return {};
}

}  // namespace pelko
