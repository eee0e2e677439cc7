/*
 * Decides the work-folder file name of an LZH member, and writes member bytes so that the name
 * only ever holds a complete file. Data goes to a temporary that mkostemp creates in the same
 * folder. That temporary is renamed over the target only after every byte has been written and the
 * close has succeeded. All temporaries share one prefix, which lets remove_member_temps sweep
 * those a killed run left behind.
 */
#include "import/lzh_member_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/host/fd_io.h"
#include "common/sjis.h"
#include "import/lzh_member_name.h"

namespace pelko {
MemberTarget member_target(const LzhMember& member) {
    // Members that are not regular files are refused before their name is even looked at.
    if (!member.is_regular) return {{}, Error(ErrorCode::member_not_a_file)};
    const std::string_view base = member_base_name(member.stored_name);
    if (Result<void> checked = check_member_base_name(base); !checked) return {{}, checked};
    // Files on this host are named in UTF-8; the check above makes the decoding exact.
    return {decode_cp932(base), {}};
}

namespace {

constexpr std::string_view kTempPrefix = ".lzh-extract-";

}  // namespace

Result<void> write_member_file(const std::filesystem::path& target, const MemberBytes& bytes) {
    // The temporary sits beside the target, so the rename stays within one folder.
    std::string temp = (target.parent_path() / (std::string(kTempPrefix) + "XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return os_error(ErrorCode::cannot_create, target.string(), errno);
    ::fchmod(fd, 0644);
    std::optional<int> write_errno;
    // errno is saved at once, since later calls may change it; a saved write failure overrides
    // whatever the byte source returns.
    Result<void> written = bytes([&](std::string_view chunk) {
        if (write_all(fd, chunk)) return true;
        write_errno = errno;
        return false;
    });
    if (write_errno) written = os_error(ErrorCode::cannot_write, target.string(), *write_errno);
    // A close failure only replaces a success, so the first error is the one kept.
    if (::close(fd) != 0 && written) {
        written = os_error(ErrorCode::cannot_close, target.string(), errno);
    }
    if (written && std::rename(temp.c_str(), target.c_str()) != 0) {
        written = os_error(ErrorCode::cannot_replace, target.string(), errno);
    }
    // On any failure the temporary is removed, and the target keeps whatever it held before.
    if (!written) ::unlink(temp.c_str());
    return written;
}

void remove_member_temps(const std::filesystem::path& work_folder) {
    DIR* dir = ::opendir(work_folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::string_view(entry->d_name).starts_with(kTempPrefix)) {
            ::unlink((work_folder / entry->d_name).c_str());
        }
    }
    ::closedir(dir);
}

}  // namespace pelko
