#pragma once
// Record 1 of a fixed-length record file, read with one open. Reading never creates a
// file.

#include <optional>
#include <string>

namespace pelko {

// Record 1 of the file at host path `file`, padded with blanks when cut short; nullopt when
// the file is missing, is no regular file, cannot be read, or holds no record (its length
// divided by the record length rounds half to even to 0), as record_count and read_record
// decide.
std::optional<std::string> read_first_record(const std::string& file, std::size_t record_length);

}  // namespace pelko
