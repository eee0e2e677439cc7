#pragma once
// What tells that a file may have changed without reading it: which file a name leads to
// (device and inode), its length and its change and modification times. Any write,
// truncation, rename over it, or change of owner or rights gives it another stamp, as the
// kernel sets the change time on each.

#include <cstdint>
#include <optional>

namespace pelko {

struct FileStamp {
    bool exists = false;  // false: nothing has that name; the rest is then 0
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changed_ns = 0;   // change time, nanoseconds since 1970
    std::int64_t modified_ns = 0;  // modification time

    bool operator==(const FileStamp&) const = default;
};

// The stamp of `name` below the folder open as `folder_fd` (AT_FDCWD: a whole path),
// following links as an open does; one with exists false when nothing has that name.
// nullopt when it cannot be told, or when the name leads to no ordinary file.
std::optional<FileStamp> file_stamp_at(int folder_fd, const char* name);

// The time now, as the change times above count it.
std::int64_t stamp_clock_now_ns();

}  // namespace pelko
