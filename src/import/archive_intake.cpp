#include "import/archive_intake.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "common/host/fd_io.h"
#include "common/host/folders.h"
#include "common/host/temp_names.h"
#include "import/import_run.h"

namespace pelko {

namespace {

constexpr std::size_t kHeaderBytes = 7;  // "??-lh?-"

std::string errno_text(int error) { return std::strerror(error); }

// A name that is not one plain, visible file of the archive folder: the import would not
// see it, or it would name a place outside the folder.
bool name_leaves_folder(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.starts_with('.')) return true;
    return std::any_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

// Copies the open source into `name` of `folder` through a temporary; empty on success.
std::string copy_in(int source, int folder, const std::string& name, TempNames& temps) {
    const std::string temp = temps.next(name);
    FileDescriptor out(
        ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!out.valid()) return "cannot create a file in the archive folder: " + errno_text(errno);
    std::string error;
    char buffer[1 << 16];
    off_t offset = 0;
    for (;;) {
        std::size_t got = 0;
        if (!pread_all(source, buffer, sizeof buffer, offset, got)) {
            error = "read failed: " + errno_text(errno);
            break;
        }
        if (got == 0) break;
        if (!write_all(out.get(), std::string_view(buffer, got))) {
            error = "write failed: " + errno_text(errno);
            break;
        }
        offset += static_cast<off_t>(got);
    }
    // Synced before the rename: a crash must not leave an empty archive under the real name.
    if (error.empty() && ::fsync(out.get()) != 0) error = "write failed: " + errno_text(errno);
    if (!out.close() && error.empty()) error = "write failed: " + errno_text(errno);
    if (error.empty() && ::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
        error = "cannot replace " + name + ": " + errno_text(errno);
    }
    if (!error.empty()) ::unlinkat(folder, temp.c_str(), 0);
    return error;
}

// Takes one file in; empty on success, otherwise why it was refused.
std::string take_in(const std::filesystem::path& source, int folder, TempNames& temps) {
    const std::string name = source.filename().string();
    if (name_leaves_folder(name)) return "the name does not stay inside the archive folder";
    if (!is_lzh_name(name)) return "not an archive (the name must end in .lzh or .LZH)";
    // Not blocking: a named pipe given by mistake must be refused, not waited on.
    const FileDescriptor in(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!in.valid()) return "cannot read: " + errno_text(errno);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return "cannot read: " + errno_text(errno);
    if (!S_ISREG(st.st_mode)) return "not an ordinary file";
    char header[kHeaderBytes];
    std::size_t got = 0;
    if (!pread_all(in.get(), header, sizeof header, 0, got)) {
        return "cannot read: " + errno_text(errno);
    }
    if (!has_lzh_header(std::string_view(header, got))) return "not an archive (no LZH header)";
    return copy_in(in.get(), folder, name, temps);
}

}  // namespace

bool has_lzh_header(std::string_view first_bytes) {
    return first_bytes.size() >= kHeaderBytes && first_bytes.substr(2, 3) == "-lh" &&
           first_bytes[6] == '-';
}

std::vector<std::filesystem::path> expand_archive_paths(
    const std::vector<std::filesystem::path>& paths) {
    std::vector<std::filesystem::path> files;
    for (const auto& path : paths) {
        std::error_code ec;
        if (!std::filesystem::is_directory(path, ec)) {
            files.push_back(path);
            continue;
        }
        for (const std::string& name : list_files(path)) {
            if (is_lzh_name(name)) files.push_back(path / name);
        }
    }
    return files;
}

IntakeReport take_in_archives(const std::vector<std::filesystem::path>& paths,
                              const std::filesystem::path& archive_folder) {
    IntakeReport report;
    const std::vector<std::filesystem::path> files = expand_archive_paths(paths);
    if (files.empty()) return report;
    const FileDescriptor fd(::open(archive_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string folder_error =
        !fd.valid()
            ? "cannot open the archive folder " + archive_folder.string() + ": " + errno_text(errno)
            : std::string();
    TempNames temps;
    for (const auto& file : files) {
        std::string reason = folder_error.empty() ? take_in(file, fd.get(), temps) : folder_error;
        if (reason.empty()) {
            report.taken.push_back(file.filename().string());
        } else {
            report.refused.push_back({file.string(), std::move(reason)});
        }
    }
    return report;
}

std::string refusal_lines(const IntakeReport& report) {
    std::string text;
    for (const auto& refusal : report.refused) text += refusal.name + ": " + refusal.reason + "\n";
    return text;
}

}  // namespace pelko
