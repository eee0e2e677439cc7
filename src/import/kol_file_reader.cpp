/*
 * Opens a KOL file through stat and fopen, or wraps bytes already in memory. In both cases it
 * splits the length into whole records and a partial tail, and hands out the whole records one at
 * a time through next.
 */
#include "import/kol_file_reader.h"

#include <sys/stat.h>

#include <cerrno>

namespace pelko {

KolFileReader::KolFileReader(const std::filesystem::path& file, std::size_t record_length)
    : m_path(file), m_length(record_length) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // A missing file is no error: status stays ok, exists() stays false, and there are no
        // records.
        if (errno != ENOENT) m_status = os_error(ErrorCode::cannot_read, file.string(), errno);
        return;
    }
    m_exists = true;
    if (!S_ISREG(st.st_mode)) {
        m_status = os_error(ErrorCode::not_a_file, file.string(), 0);
        return;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // An empty file is never opened; with zero whole records, next returns false at once.
    if (size == 0) return;
    m_file = std::fopen(file.c_str(), "rbe");
    if (!m_file) {
        m_status = os_error(ErrorCode::cannot_read, file.string(), errno);
        return;
    }
    // For example, 1000 bytes of 300-byte records gives 3 whole records and 100 partial bytes.
    m_whole = size / record_length;
    m_partial = static_cast<std::size_t>(size % record_length);
}

KolFileReader::KolFileReader(std::string_view bytes, std::size_t record_length)
    : m_bytes(bytes),
      m_length(record_length),
      m_exists(true),
      m_whole(bytes.size() / record_length),
      m_partial(bytes.size() % record_length) {}

KolFileReader::~KolFileReader() {
    if (m_file) std::fclose(m_file);
}

bool KolFileReader::next(std::string_view& record) {
    if (m_read >= m_whole) return false;
    if (!m_file) {
        if (m_bytes.empty()) return false;
        record = m_bytes.substr(m_read * m_length, m_length);
        ++m_read;
        return true;
    }
    m_buffer.resize(m_length);
    if (std::fread(m_buffer.data(), 1, m_length, m_file) != m_length) {
        // No errno when the file only became shorter while it was read.
        Error error = os_error(ErrorCode::record_unreadable, m_path.string(),
                               std::ferror(m_file) ? errno : 0);
        error.record = m_read + 1;
        m_status = std::move(error);
        // Lowering the count to the records read makes later calls return false, and lets the
        // caller see how many records were lost.
        m_whole = m_read;
        return false;
    }
    // The view points into m_buffer, which the next call overwrites.
    record = m_buffer;
    ++m_read;
    return true;
}

}  // namespace pelko
