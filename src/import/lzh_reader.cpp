/*
 * Reads an LZH archive member by member through liblhasa, turning every failure into a stored
 * Result instead of a crash or exception. The constructor checks the file and its first header
 * bytes with pread, then hands the descriptor to a FILE, a liblhasa input stream and a reader, in
 * that order. next() takes each header, fills m_member and advances m_position by the header plus
 * its compressed data, so that finish() can compare where the archive should end with the file's
 * size. read() decodes the current member once, passing 64 KiB chunks to a sink while it computes
 * the CRC-16 and counts the length to check them against the header.
 */
#include "import/lzh_reader.h"

#include <fcntl.h>
#include <lhasa.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "import/lzh_member_name.h"

namespace pelko {
namespace {

// CRC-16 as LZH headers hold it: polynomial 0x8005, bits reflected, initial value 0.
// Eight tables let the loop take eight bytes a step (slicing-by-8): the byte-wise loop
// cost a third of the decoding time.
using CrcTables = std::array<std::array<std::uint16_t, 256>, 8>;

// Table 0 is the byte-wise table for the reflected polynomial (0xA001 is 0x8005 with its bits
// reversed); table k maps a byte to its CRC after k further zero bytes, built by running table
// k-1's entry through one more byte.
constexpr CrcTables make_crc_tables() {
    CrcTables t{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
        }
        t[0][i] = crc;
    }
    for (unsigned k = 1; k < 8; ++k) {
        for (unsigned i = 0; i < 256; ++i) {
            t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
        }
    }
    return t;
}

constexpr CrcTables kCrc = make_crc_tables();

std::uint16_t update_crc(std::uint16_t crc, std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    // Only the first two bytes of each block meet the 16-bit CRC, so they are XORed into it and
    // looked up in the tables for seven and six bytes to go; bytes 2 to 7 are independent and take
    // tables 5 down to 0.
    for (; n >= 8; p += 8, n -= 8) {
        crc ^= static_cast<std::uint16_t>(p[0] | p[1] << 8);
        crc = kCrc[7][crc & 0xFF] ^ kCrc[6][crc >> 8] ^ kCrc[5][p[2]] ^ kCrc[4][p[3]] ^
              kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
    }
    // Fewer than eight bytes are left here, so they go one at a time through table 0.
    for (; n > 0; ++p, --n) crc = (crc >> 8) ^ kCrc[0][(crc ^ *p) & 0xFF];
    return crc;
}

// An LZH header starts with its size, a checksum or size byte, then "-lh?-".
bool has_lzh_signature(const unsigned char* head) {
    // head[5] is not checked, so any method letter or digit passes; head[0] and head[1] are not
    // checked either.
    return head[2] == '-' && head[3] == 'l' && head[4] == 'h' && head[6] == '-';
}

// One buffer of this size is allocated in the constructor and reused for every member's read().
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

struct LzhReader::Handles {
    int fd = -1;
    std::FILE* file = nullptr;
    LHAInputStream* stream = nullptr;
    LHAReader* reader = nullptr;
    std::vector<char> buffer;

    // Freed in reverse order of creation. After fdopen succeeds, the FILE owns the descriptor, so
    // fclose closes it and close() runs only when fdopen never happened.
    ~Handles() {
        if (reader) lha_reader_free(reader);
        if (stream) lha_input_stream_free(stream);
        if (file) {
            std::fclose(file);
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
};

LzhReader::LzhReader(const std::filesystem::path& archive)
    : m_handles(std::make_unique<Handles>()), m_archive(archive.string()) {
    Handles& h = *m_handles;
    // O_CLOEXEC keeps the archive from leaking into child processes.
    h.fd = ::open(archive.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // errno still holds the failure of whichever call failed, open or fstat.
    if (h.fd < 0 || ::fstat(h.fd, &st) != 0) {
        fail(ErrorCode::archive_unopenable, errno);
        return;
    }
    // A directory, pipe or device is refused before anything is read from it.
    if (!S_ISREG(st.st_mode)) {
        fail(ErrorCode::not_a_file);
        return;
    }
    m_size = static_cast<std::uint64_t>(st.st_size);
    unsigned char head[7] = {};
    // pread leaves the descriptor's offset at 0, so the FILE made from it later starts reading at
    // the first header.
    ssize_t got = ::pread(h.fd, head, sizeof head, 0);
    // A one-byte file holding only the end marker 0 is a valid empty archive: no reader is made,
    // status stays ok, and next() returns false at once.
    if (m_size == 1 && got == 1 && head[0] == 0) return;  // an archive without members
    // A file shorter than seven bytes also fails here, because got then falls short.
    if (got != static_cast<ssize_t>(sizeof head) || !has_lzh_signature(head)) {
        fail(ErrorCode::not_an_lzh_archive);
        return;
    }
    // Each step runs only if the previous one succeeded; any failure among the three is reported
    // as ENOMEM.
    h.file = ::fdopen(h.fd, "rb");
    if (h.file) h.stream = lha_input_stream_from_FILE(h.file);
    if (h.stream) h.reader = lha_reader_new(h.stream);
    if (!h.reader) {
        fail(ErrorCode::archive_unopenable, ENOMEM);
        return;
    }
    // Directories are never extracted; the plain policy returns each entry once.
    lha_reader_set_dir_policy(h.reader, LHA_READER_DIR_PLAIN);
    h.buffer.resize(kChunk);
}

LzhReader::~LzhReader() = default;

bool LzhReader::next() {
    // After a failure, or for the empty archive that has no reader, there is nothing to read.
    if (!m_status || !m_handles->reader) return false;
    for (;;) {
        LHAFileHeader* header = lha_reader_next_file(m_handles->reader);
        if (!header) {
            finish();
            return false;
        }
        // Entries that liblhasa reports as fake are skipped and never shown to the caller.
        if (lha_reader_current_is_fake(m_handles->reader)) continue;
        m_member = LzhMember{};
        // The name comes from the raw header bytes; it is empty when no readable name is found
        // there.
        auto name = stored_member_name({header->raw_data, header->raw_data_len});
        m_member.stored_name = name.value_or("");
        // strnlen caps the method at five characters, the length of names such as "-lh5-".
        m_member.method.assign(header->compress_method, strnlen(header->compress_method, 5));
        m_member.length = header->length;
        m_member.compressed_length = header->compressed_length;
        m_member.crc = header->crc;
        m_member.is_regular = m_member.method != LHA_COMPRESS_TYPE_DIR && !header->symlink_target;
        // m_position then points where the next header should begin: for example, a 40-byte header
        // with 1000 compressed bytes read from 0 leaves it at 1040.
        m_position += header->raw_data_len + header->compressed_length;
        m_read = false;
        return true;
    }
}

// liblhasa found no further header at m_position: tell a proper end from damage.
void LzhReader::finish() {
    // A member whose data runs past the end of the file: with a size of 1000 and a position of
    // 1040, count records the 40 missing bytes.
    if (m_position > m_size) return fail(ErrorCode::archive_truncated, 0, m_position - m_size);
    if (m_position == m_size) return;  // no end marker, yet nothing missing
    unsigned char marker = 0xFF;
    // pread on the descriptor does not move the offset liblhasa reads through.
    if (::pread(m_handles->fd, &marker, 1, static_cast<off_t>(m_position)) == 1 && marker == 0) {
        return;  // the end-of-archive byte; anything after it is not part of the archive
    }
    // Any other byte means the next header could not be parsed; count holds its offset.
    fail(ErrorCode::archive_damaged, 0, m_position);
}

void LzhReader::fail(ErrorCode code, int error_number, std::uint64_t count) {
    // The archive's path and errno go into the error; count carries either the bytes missing or
    // the offset of the damage.
    Error error = os_error(code, m_archive, error_number);
    error.count = count;
    m_status = std::move(error);
}

Result<void> LzhReader::read(const Sink& sink) {
    // Read twice, the member would seem cut short: its bytes are gone.
    if (m_read) {
        Error gone(ErrorCode::member_cut_short);
        gone.of = m_member.length;
        return gone;
    }
    // Set before the other checks, so a second call fails even for a directory entry or an
    // unsupported method.
    m_read = true;
    if (!m_member.is_regular) return Error(ErrorCode::member_not_a_file);
    std::string method = m_member.method;
    // The method is copied into a mutable string because the lookup takes a non-const char
    // pointer.
    if (!lha_decoder_for_name(method.data())) {
        Error unsupported(ErrorCode::member_unsupported_method);
        unsupported.detail = method;
        return unsupported;
    }
    std::vector<char>& buffer = m_handles->buffer;
    std::uint64_t total = 0;
    std::uint16_t crc = 0;
    for (;;) {
        // Zero bytes ends the loop, whether at the member's end or on a decoding failure; the
        // length check below tells the two apart.
        std::size_t n = lha_reader_read(m_handles->reader, buffer.data(), buffer.size());
        if (n == 0) break;
        total += n;
        // Decoding stops as soon as it passes the header's length, instead of handing extra bytes
        // to the sink.
        if (total > m_member.length) return Error(ErrorCode::member_too_long);
        std::string_view chunk(buffer.data(), n);
        crc = update_crc(crc, chunk);
        // The sink's owner reports cannot_write with its own path, so no detail is added here.
        if (!sink(chunk)) return Error(ErrorCode::cannot_write);
    }
    // count holds the bytes that arrived and of holds the length the header promised.
    if (total != m_member.length) {
        Error cut(ErrorCode::member_cut_short);
        cut.count = total;
        cut.of = m_member.length;
        return cut;
    }
    if (crc != m_member.crc) return Error(ErrorCode::member_crc_mismatch);
    return {};
}

}  // namespace pelko
