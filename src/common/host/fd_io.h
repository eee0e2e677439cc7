#pragma once
// Whole reads and writes on a file descriptor, retried after interruptions.

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace pelko {

// Writes every byte; false on an error (errno tells which).
bool write_all(int fd, std::string_view bytes);

// Reads up to `length` bytes from `offset` into `out`, stopping early only at the end of the
// file; `got` says how many. False on an error.
bool pread_all(int fd, char* out, std::size_t length, off_t offset, std::size_t& got);

}  // namespace pelko
