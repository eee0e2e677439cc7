#pragma once
// Fixed-length record files: random access, record 1 first. Reading never creates a file.
// Whole files are replaced through a temporary in the same folder and a rename, so a
// failure leaves the old file whole.

#include <fcntl.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/host/temp_names.h"
#include "common/result.h"

namespace pelko {

// Number of records in `length` bytes: length / record_length rounded half to even, as a
// real-number division converted to a whole number rounds. 0 when record_length is 0.
std::uint64_t records_in_length(std::uint64_t length, std::size_t record_length);

// Number of records of a file; 0 for a missing or empty file.
std::uint64_t record_count(const std::filesystem::path& file, std::size_t record_length);
// The same for the file `name` below the folder open as `folder_fd`.
std::uint64_t record_count_at(int folder_fd, const char* name, std::size_t record_length);

// Record r (1-based); a record cut short by the end of the file is padded with blanks.
// cannot_read when the file is missing (ENOENT) or cannot be opened, no_such_record when it
// holds no byte of record r.
Result<std::string> read_record(const std::filesystem::path& file, std::size_t record_length,
                                std::uint64_t r);

// Record 1 of the file `name` below the folder open as `folder_fd` (AT_FDCWD: `name` is a
// whole path, or one relative to the process's working directory), as a store reader takes
// it: nullopt when the file is missing, is a folder or a pipe, cannot be read, or holds no
// record by record_count; padded with blanks when cut short. Opened without waiting, so
// that a pipe is refused instead of waited on. One open and one read: the file's length is
// not asked for, so a device file is read as it reads. Only the first used_length bytes are
// read when the reader needs no more: the rest of the record then reads as blanks. Whether
// there is a record is found as for the whole of it, whatever is read.
std::optional<std::string> read_first_record_at(int folder_fd, const char* name,
                                                std::size_t record_length,
                                                std::size_t used_length = SIZE_MAX);

// The same, telling a file that is not there (ENOENT) or holds no record (an empty optional)
// from one that exists but cannot be read: cannot_read with the errno, the path being `name`.
// A folder or a pipe in the file's place fails so.
Result<std::optional<std::string>> read_first_record_checked(int folder_fd, const char* name,
                                                             std::size_t record_length,
                                                             std::size_t used_length = SIZE_MAX);

// Reads a whole file; cannot_read when it is missing (ENOENT), no ordinary file or
// unreadable.
Result<std::string> read_file(const std::filesystem::path& file);

// Reads the whole file `name` of the folder open as `folder_fd` (AT_FDCWD: `name` is a
// whole path) into `bytes`, reusing its buffer; cannot_read naming `name` when it is missing
// (os_error ENOENT), no ordinary file or unreadable.
Result<void> read_file_at(int folder_fd, const std::string& name, std::string& bytes);

// The same for a file this user most likely owns, leaving its access time as it was: an
// import compares every store file it holds records for, and updating their access times
// would dirty as many inodes as it reads. A file of another owner is read all the same.
Result<void> read_own_file_at(int folder_fd, const std::string& name, std::string& bytes);

// Writes `bytes` as the whole content of the file `name` of `folder` through a temporary
// named by `temps` and a rename. Names are taken relative to `folder_fd`, the folder open,
// or with AT_FDCWD below the path `folder`, which errors name in either case.
Result<void> replace_file_at(int folder_fd, const std::filesystem::path& folder,
                             const std::string& name, std::string_view bytes, TempNames& temps);

// Writes `bytes` as the new file `name` of the folder unless a file of that name is there
// already: false then, and nothing is changed. The file appears whole or not at all (an
// unnamed file linked in once written, or where the file system has none, a temporary
// renamed without replacing). Also false where neither can keep from replacing.
Result<bool> create_file_at(int folder_fd, const std::filesystem::path& folder,
                            const std::string& name, std::string_view bytes, TempNames& temps);

// The same for a file named by its whole path.
Result<void> write_file_atomically(const std::filesystem::path& file, std::string_view bytes);

// Writes record r (bytes of exactly record_length) into `file`, creating it when missing
// and keeping every other byte of it; done atomically as above.
Result<void> write_record(const std::filesystem::path& file, std::size_t record_length,
                          std::uint64_t r, std::string_view record);

}  // namespace pelko
