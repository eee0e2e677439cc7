#include "common/host/record_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "common/host/fd_io.h"

namespace pelko {
namespace {

// What the file `name` of `folder` is called in the calls relative to `folder_fd`.
std::string name_at(int folder_fd, const std::filesystem::path& folder, const std::string& name) {
    return folder_fd == AT_FDCWD && !folder.empty() ? (folder / name).string() : name;
}

}  // namespace

std::uint64_t records_in_length(std::uint64_t length, std::size_t record_length) {
    if (record_length == 0) return 0;
    const std::uint64_t whole = length / record_length;
    const std::uint64_t rest = length % record_length;
    if (rest * 2 > record_length || (rest * 2 == record_length && whole % 2 == 1)) return whole + 1;
    return whole;
}

std::uint64_t record_count(const std::filesystem::path& file, std::size_t record_length) {
    return record_count_at(AT_FDCWD, file.c_str(), record_length);
}

std::uint64_t record_count_at(int folder_fd, const char* name, std::size_t record_length) {
    struct stat st {};
    if (::fstatat(folder_fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode)) return 0;
    return records_in_length(static_cast<std::uint64_t>(st.st_size), record_length);
}

Result<std::string> read_record(const std::filesystem::path& file, std::size_t record_length,
                                std::uint64_t r) {
    const auto failed = [&](ErrorCode code, int error_number) {
        Error error = os_error(code, file.string(), error_number);
        error.record = r;
        return error;
    };
    if (r == 0 || record_length == 0) return failed(ErrorCode::no_such_record, 0);
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return os_error(ErrorCode::cannot_read, file.string(), errno);
    std::string record(record_length, ' ');
    std::size_t got = 0;
    const auto offset = static_cast<off_t>((r - 1) * record_length);
    if (!pread_all(fd.get(), record.data(), record_length, offset, got)) {
        return failed(ErrorCode::record_unreadable, errno);
    }
    if (got == 0) return failed(ErrorCode::no_such_record, 0);
    return record;
}

std::optional<std::string> read_first_record_at(int folder_fd, const char* name,
                                                std::size_t record_length,
                                                std::size_t used_length) {
    Result<std::optional<std::string>> record =
        read_first_record_checked(folder_fd, name, record_length, used_length);
    return record ? std::move(*record) : std::nullopt;
}

Result<std::optional<std::string>> read_first_record_checked(int folder_fd, const char* name,
                                                             std::size_t record_length,
                                                             std::size_t used_length) {
    const FileDescriptor fd(::openat(folder_fd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        // Only a file that is not there holds no record; any other refusal is a failure.
        if (errno == ENOENT) return std::optional<std::string>();
        return os_error(ErrorCode::cannot_read, name, errno);
    }
    if (record_length == 0) return std::optional<std::string>();
    // The bytes read count the records as the file's length would: all of them when the
    // file ends before, at least one when it does not, as more than half a record is asked
    // for. A folder or a pipe fails the read.
    const std::size_t wanted =
        std::min(record_length, std::max(used_length, record_length / 2 + 1));
    std::string record(record_length, ' ');
    std::size_t got = 0;
    if (!pread_all(fd.get(), record.data(), wanted, 0, got)) {
        return os_error(ErrorCode::cannot_read, name, errno);
    }
    if (got < wanted && records_in_length(got, record_length) == 0) {
        return std::optional<std::string>();
    }
    return std::optional<std::string>(std::move(record));
}

Result<std::string> read_file(const std::filesystem::path& file) {
    std::string bytes;
    if (Result<void> read = read_file_at(AT_FDCWD, file.string(), bytes); !read) {
        return read.error();
    }
    return bytes;
}

namespace {

// The whole file open as `fd` into `bytes`; cannot_read naming `name` with the errno of the
// failing call.
Result<void> read_open_file(const FileDescriptor& fd, const std::string& name, std::string& bytes) {
    if (fd.valid() && read_whole(fd.get(), bytes)) return {};
    return os_error(ErrorCode::cannot_read, name, errno);
}

}  // namespace

Result<void> read_file_at(int folder_fd, const std::string& name, std::string& bytes) {
    const FileDescriptor fd(::openat(folder_fd, name.c_str(), O_RDONLY | O_CLOEXEC));
    return read_open_file(fd, name, bytes);
}

Result<void> read_own_file_at(int folder_fd, const std::string& name, std::string& bytes) {
    FileDescriptor fd(::openat(folder_fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME));
    // Refused for a file of another owner.
    if (!fd.valid() && errno == EPERM) {
        fd = FileDescriptor(::openat(folder_fd, name.c_str(), O_RDONLY | O_CLOEXEC));
    }
    return read_open_file(fd, name, bytes);
}

namespace {

// Writes `bytes` into a new temporary of the folder and renames it to `name` with `flags`
// (renameat2). False when RENAME_NOREPLACE found `name` there or the file system cannot
// rename that way; the temporary is then gone.
Result<bool> write_and_rename(int folder_fd, const std::filesystem::path& folder,
                              const std::string& name, std::string_view bytes, TempNames& temps,
                              unsigned flags) {
    const std::string temp_name = temps.next(name);
    const std::string temp = name_at(folder_fd, folder, temp_name);
    // Paths are made for an error only: one per file written would cost the import time.
    const auto failed = [&](ErrorCode code, const std::string& file) {
        const int error_number = errno;
        if (code != ErrorCode::cannot_create) ::unlinkat(folder_fd, temp.c_str(), 0);
        return os_error(code, (folder / file).string(), error_number);
    };
    FileDescriptor fd(
        ::openat(folder_fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.valid()) return failed(ErrorCode::cannot_create, temp_name);
    if (!write_all(fd.get(), bytes)) return failed(ErrorCode::cannot_write, temp_name);
    if (!fd.close()) return failed(ErrorCode::cannot_close, temp_name);
    const std::string target = name_at(folder_fd, folder, name);
    if (::renameat2(folder_fd, temp.c_str(), folder_fd, target.c_str(), flags) != 0) {
        if ((flags & RENAME_NOREPLACE) != 0 && (errno == EEXIST || errno == EINVAL)) {
            ::unlinkat(folder_fd, temp.c_str(), 0);
            return false;
        }
        return failed(ErrorCode::cannot_replace, name);
    }
    return true;
}

}  // namespace

Result<void> replace_file_at(int folder_fd, const std::filesystem::path& folder,
                             const std::string& name, std::string_view bytes, TempNames& temps) {
    const Result<bool> written = write_and_rename(folder_fd, folder, name, bytes, temps, 0);
    if (!written) return written.error();
    return {};
}

Result<bool> create_file_at(int folder_fd, const std::filesystem::path& folder,
                            const std::string& name, std::string_view bytes, TempNames& temps) {
    // A file without a name, linked in once written: one entry added to the folder instead
    // of a temporary's added, renamed and removed, and a run killed half-way leaves nothing.
    FileDescriptor fd(::openat(folder_fd, folder_fd == AT_FDCWD ? folder.c_str() : ".",
                               O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
    // Not to be had on this file system: the temporary does it.
    if (!fd.valid())
        return write_and_rename(folder_fd, folder, name, bytes, temps, RENAME_NOREPLACE);
    if (!write_all(fd.get(), bytes)) {
        return os_error(ErrorCode::cannot_write, (folder / name).string(), errno);
    }
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd.get());
    const std::string target = name_at(folder_fd, folder, name);
    if (::linkat(AT_FDCWD, unnamed.c_str(), folder_fd, target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST) return false;
        // No /proc to name the file by, among others: the temporary tells what is wrong.
        return write_and_rename(folder_fd, folder, name, bytes, temps, RENAME_NOREPLACE);
    }
    if (!fd.close()) return os_error(ErrorCode::cannot_close, (folder / name).string(), errno);
    return true;
}

Result<void> write_file_atomically(const std::filesystem::path& file, std::string_view bytes) {
    // One counter per thread keeps temporary names unique without a random source per call.
    static thread_local TempNames temps;
    return replace_file_at(AT_FDCWD, file.parent_path(), file.filename().string(), bytes, temps);
}

Result<void> write_record(const std::filesystem::path& file, std::size_t record_length,
                          std::uint64_t r, std::string_view record) {
    if (r == 0 || record.size() != record_length) {
        return os_error(ErrorCode::bad_record_length, file.string(), 0);
    }
    const Result<std::string> old = read_file(file);
    // An unreadable file is left alone: rewriting it would lose its other records.
    if (!old && old.error().os_error != ENOENT) return old.error();
    std::string bytes = old.value_or(std::string());
    const std::size_t offset = (r - 1) * record_length;
    if (bytes.size() < offset + record_length) bytes.resize(offset + record_length, '\0');
    bytes.replace(offset, record_length, record);
    return write_file_atomically(file, bytes);
}

}  // namespace pelko
