#include "import/lzh_extract.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/sjis.h"
#include "import/lzh_member_name.h"
#include "import/lzh_reader.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Decodes the current member into a new file of the work folder and renames it to
// `target` only when it is whole, so a damaged member leaves nothing behind. The file is
// created by us (never through a link) and replaces whatever `target` was.
std::string write_member(LzhReader& reader, const fs::path& target) {
    std::string temp = (target.parent_path() / ".lzh-extract-XXXXXX").string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return std::string("cannot create a file: ") + std::strerror(errno);
    ::fchmod(fd, 0644);
    int write_errno = 0;
    std::string error = reader.read(
        [&](std::string_view chunk) {
            if (write_all(fd, chunk)) return true;
            write_errno = errno;
            return false;
        },
        "cannot write");
    if (write_errno != 0) error += std::string(": ") + std::strerror(write_errno);
    if (::close(fd) != 0 && error.empty())
        error = std::string("cannot write: ") + std::strerror(errno);
    if (error.empty() && std::rename(temp.c_str(), target.c_str()) != 0) {
        error = std::string("cannot name the file: ") + std::strerror(errno);
    }
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

std::string extract_member(LzhReader& reader, const fs::path& work_folder) {
    const LzhMember& member = reader.member();
    if (!member.is_regular) return "refused: not a regular file (directory or link)";
    std::string_view base = member_base_name(member.stored_name);
    std::string refusal = check_member_base_name(base);
    if (!refusal.empty()) return "refused: " + refusal;
    // Files on this host are named in UTF-8; the check above makes the decoding exact.
    return write_member(reader, work_folder / decode_cp932(base));
}

}  // namespace

bool LzhExtractReport::ok() const {
    if (!error.empty()) return false;
    for (const LzhMemberReport& member : members) {
        if (!member.error.empty()) return false;
    }
    return true;
}

LzhExtractReport extract_lzh(const fs::path& archive, const fs::path& work_folder) {
    LzhExtractReport report;
    std::error_code ec;
    if (!fs::is_directory(work_folder, ec)) {
        report.error = "work folder missing: " + work_folder.string();
        return report;
    }
    LzhReader reader(archive);
    while (reader.next()) {
        LzhMemberReport& entry = report.members.emplace_back();
        entry.name = decode_cp932(reader.member().stored_name);
        entry.error = extract_member(reader, work_folder);
    }
    report.error = reader.error();
    return report;
}

}  // namespace pelko
