#include "import/archive_intake.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "common/host/fd_io.h"
#include "common/host/folders.h"
#include "common/host/temp_names.h"
#include "import/import_run.h"
#include "import/lzh_extract.h"

namespace pelko {

namespace {

constexpr std::size_t kHeaderBytes = 7;  // "??-lh?-"

// A name that is not one plain, visible file of the archive folder: the import would not
// see it, or it would name a place outside the folder.
bool name_leaves_folder(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.starts_with('.')) return true;
    return std::any_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

// Copies the open source into `name` of `folder` (the host path `folder_path`) through a
// temporary.
Result<void> copy_in(int source, const std::filesystem::path& source_path, int folder,
                     const std::filesystem::path& folder_path, const std::string& name,
                     TempNames& temps) {
    const std::string target = (folder_path / name).string();
    const std::string temp = temps.next(name);
    FileDescriptor out(
        ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!out.valid()) return os_error(ErrorCode::cannot_create, target, errno);
    Result<void> copied;
    char buffer[1 << 16];
    off_t offset = 0;
    for (;;) {
        std::size_t got = 0;
        if (!pread_all(source, buffer, sizeof buffer, offset, got)) {
            copied = os_error(ErrorCode::cannot_read, source_path.string(), errno);
            break;
        }
        if (got == 0) break;
        if (!write_all(out.get(), std::string_view(buffer, got))) {
            copied = os_error(ErrorCode::cannot_write, target, errno);
            break;
        }
        offset += static_cast<off_t>(got);
    }
    // Synced before the rename: a crash must not leave an empty archive under the real name.
    if (copied && ::fsync(out.get()) != 0) copied = os_error(ErrorCode::cannot_sync, target, errno);
    if (!out.close() && copied) copied = os_error(ErrorCode::cannot_close, target, errno);
    // The copy is read whole as the import will read it: an archive that would fail every
    // later import is refused before it takes the place of the name.
    if (copied) {
        if (Result<void> whole = check_lzh(folder_path / temp); !whole) {
            Error error = whole.error();
            error.path = source_path.string();
            copied = error;
        }
    }
    if (copied && ::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
        copied = os_error(ErrorCode::cannot_replace, target, errno);
    }
    if (!copied) ::unlinkat(folder, temp.c_str(), 0);
    return copied;
}

// Takes one file in, or says why it was refused.
Result<void> take_in(const std::filesystem::path& source, int folder,
                     const std::filesystem::path& folder_path, TempNames& temps) {
    const std::string name = source.filename().string();
    const auto refused = [&](ErrorCode code, int error_number = 0) {
        return os_error(code, source.string(), error_number);
    };
    if (name_leaves_folder(name)) return refused(ErrorCode::name_leaves_archive_folder);
    if (!is_lzh_name(name)) return refused(ErrorCode::not_an_lzh_name);
    // Not blocking: a named pipe given by mistake must be refused, not waited on.
    const FileDescriptor in(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!in.valid()) return refused(ErrorCode::cannot_read, errno);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return refused(ErrorCode::cannot_read, errno);
    if (!S_ISREG(st.st_mode)) return refused(ErrorCode::not_a_file);
    char header[kHeaderBytes];
    std::size_t got = 0;
    if (!pread_all(in.get(), header, sizeof header, 0, got)) {
        return refused(ErrorCode::cannot_read, errno);
    }
    if (!has_lzh_header(std::string_view(header, got))) {
        return refused(ErrorCode::not_an_lzh_archive);
    }
    return copy_in(in.get(), source, folder, folder_path, name, temps);
}

}  // namespace

bool has_lzh_header(std::string_view first_bytes) {
    return first_bytes.size() >= kHeaderBytes && first_bytes.substr(2, 3) == "-lh" &&
           first_bytes[6] == '-';
}

ArchivePaths expand_archive_paths(const std::vector<std::filesystem::path>& paths) {
    ArchivePaths expanded;
    for (const auto& path : paths) {
        std::error_code ec;
        if (!std::filesystem::is_directory(path, ec)) {
            expanded.files.push_back(path);
            continue;
        }
        const Result<std::vector<std::string>> names = list_files(path);
        if (!names) {
            expanded.unlisted.push_back(names.error());
            continue;
        }
        for (const std::string& name : *names) {
            if (is_lzh_name(name)) expanded.files.push_back(path / name);
        }
    }
    return expanded;
}

IntakeReport take_in_archives(const std::vector<std::filesystem::path>& paths,
                              const std::filesystem::path& archive_folder) {
    IntakeReport report;
    ArchivePaths expanded = expand_archive_paths(paths);
    report.unlisted = std::move(expanded.unlisted);
    const std::vector<std::filesystem::path>& files = expanded.files;
    if (files.empty()) return report;
    const FileDescriptor fd(::open(archive_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Result<void> folder =
        fd.valid() ? Result<void>()
                   : os_error(ErrorCode::archive_folder_unopenable, archive_folder.string(), errno);
    TempNames temps;
    for (const auto& file : files) {
        const Result<void> taken = folder ? take_in(file, fd.get(), archive_folder, temps) : folder;
        if (taken) {
            report.taken.push_back(file.filename().string());
        } else {
            report.refused.push_back({file.string(), taken.error()});
        }
    }
    return report;
}

}  // namespace pelko
