#pragma once
// Fixed-length record files: random access, record 1 first. Reading never creates a file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// Number of records: file length / record length rounded half to even; 0 for a missing
// or empty file.
std::uint64_t record_count(const std::filesystem::path& file, std::size_t record_length);

// Record r (1-based). nullopt when the file is missing or holds no byte of record r;
// a record cut short by the end of the file is padded with blanks.
std::optional<std::string> read_record(const std::filesystem::path& file,
                                       std::size_t record_length, std::uint64_t r);

// Reads a whole file; nullopt when it is missing or unreadable.
std::optional<std::string> read_file(const std::filesystem::path& file);

// Writes `bytes` as the whole content of `file` through a temporary file in the same
// folder and a rename, so a failure leaves the old file whole. An empty string on
// success, otherwise what failed.
std::string write_file_atomically(const std::filesystem::path& file, std::string_view bytes);

// Writes record r (bytes of exactly record_length) into `file`, creating it when missing
// and keeping every other byte of it; done atomically as above.
std::string write_record(const std::filesystem::path& file, std::size_t record_length,
                         std::uint64_t r, std::string_view record);

}  // namespace pelko
