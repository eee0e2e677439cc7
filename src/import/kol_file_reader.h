#pragma once
// Reads a KOL file of the work folder record by record, from the file or from the bytes it
// was written with. Every whole record is read, however many; a trailing partial record is
// told apart, never padded into a record. Opening a missing file creates nothing.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"

namespace pelko {

class KolFileReader {
public:
    KolFileReader(const std::filesystem::path& file, std::size_t record_length);
    // The file's bytes, already in memory; they must outlive the reader.
    KolFileReader(std::string_view bytes, std::size_t record_length);
    ~KolFileReader();
    KolFileReader(const KolFileReader&) = delete;
    KolFileReader& operator=(const KolFileReader&) = delete;

    bool exists() const { return m_exists; }
    const Result<void>& status() const { return m_status; }  // why it cannot be read
    std::uint64_t whole_records() const { return m_whole; }
    std::size_t partial_bytes() const { return m_partial; }

    // The next whole record, valid until the next call; false at the end or on a read error
    // (status()).
    bool next(std::string_view& record);

private:
    std::FILE* m_file = nullptr;
    std::string_view m_bytes;  // the records, when they are in memory
    std::string m_buffer;      // the record read from the file
    std::filesystem::path m_path;
    std::size_t m_length;
    bool m_exists = false;
    Result<void> m_status;
    std::uint64_t m_whole = 0;
    std::size_t m_partial = 0;
    std::uint64_t m_read = 0;
};

}  // namespace pelko
