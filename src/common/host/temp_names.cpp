/*
 * Builds the hidden temporary names ".<name>.tmp<pid>_<counter>", reads the process id back out of
 * them, and sweeps a folder of those left by processes that have ended. A TempNames fixes its pid
 * part at construction and counts up from a random start; owner parses a name back to that pid,
 * and remove_stale_temps probes each pid found before unlinking.
 */
#include "common/host/temp_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <random>

#include "common/host/fd_io.h"

namespace pelko {
namespace {

constexpr std::string_view kMark = ".tmp";

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool has_ended(pid_t process) {
    // Signal 0 only probes; ESRCH alone counts as ended, so a process of another user (EPERM) is
    // kept.
    return process != ::getpid() && ::kill(process, 0) != 0 && errno == ESRCH;
}

}  // namespace

TempNames::TempNames()
    : m_suffix(std::string(kMark) + std::to_string(::getpid()) + "_"),
      // A random start keeps names apart from those of an earlier process with the same id.
      m_counter(std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)) {}

std::string TempNames::next(std::string_view name) {
    std::string temp = ".";
    // The counter is raised first, so the first name takes the random start plus one.
    temp.append(name).append(m_suffix).append(std::to_string(++m_counter));
    return temp;
}

pid_t TempNames::owner(std::string_view name) {
    if (!name.starts_with('.')) return 0;
    // The last ".tmp" and the last "_" are taken, so ".a_b.tmp12_7" still gives pid 12.
    const std::size_t mark = name.rfind(kMark);
    const std::size_t cut = name.rfind('_');
    if (mark == std::string_view::npos || mark == 0 || cut == std::string_view::npos ||
        cut < mark) {
        return 0;
    }
    const std::string_view pid = name.substr(mark + kMark.size(), cut - mark - kMark.size());
    if (!all_digits(pid) || !all_digits(name.substr(cut + 1))) return 0;
    pid_t process = 0;
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), process);
    return error == std::errc() && end == pid.data() + pid.size() ? process : 0;
}

void remove_stale_temps(int folder_fd) {
    // A descriptor of its own: closedir closes the one it reads.
    FileDescriptor listing(::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.valid()) return;
    DIR* dir = ::fdopendir(listing.get());
    if (!dir) return;
    listing.release();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t process = TempNames::owner(entry->d_name);
        if (process > 0 && has_ended(process)) ::unlinkat(folder_fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace pelko
