#include "common/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pelko {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One converter per thread and direction: iconv handles carry state and must not be
// shared between threads, and opening one per call would cost more than the work.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_cd; }
    void reset() const { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t m_cd;
};

const Converter& from_cp932() {
    thread_local const Converter converter("UTF-8", "CP932");
    return converter;
}

const Converter& to_cp932() {
    thread_local const Converter converter("CP932", "UTF-8");
    return converter;
}

// Code page 932 to UTF-8 by table: the loaders decode several fields of every runner of
// every race, and a call of iconv for each cost more than the rest of the decoding. The
// table is iconv's own answer for every byte and every pair of bytes, asked once, so both
// give the same text; the code page has no shift states, so a text decodes character by
// character.
class Cp932Table {
public:
    // UTF-8 of one character of the code page (3 bytes at most: all are in the BMP);
    // size 0 for bytes that are no character.
    struct Character {
        std::array<char, 3> utf8{};
        std::uint8_t size = 0;
    };

    explicit Cp932Table(const Converter& conv) {
        if (!conv.ok()) return;
        // Anything but characters of one or two bytes that iconv reads alone leaves the
        // table unused, and iconv decodes every text.
        for (int b = 0; b < 256; ++b) {
            const char one[] = {char(b)};
            const Outcome single = decode_one(conv, {one, 1}, m_single[std::size_t(b)]);
            if (single == Outcome::unusable) return;
            if (single != Outcome::incomplete) continue;
            // A byte that needs a second one: a lead byte, given a row of its own.
            if (m_rows.size() == 255) return;
            auto& row = m_rows.emplace_back();
            m_row_of_lead[std::size_t(b)] = std::uint8_t(m_rows.size());
            for (int t = 0; t < 256; ++t) {
                const char two[] = {char(b), char(t)};
                const Outcome pair = decode_one(conv, {two, 2}, row[std::size_t(t)]);
                if (pair == Outcome::unusable || pair == Outcome::incomplete) return;
            }
        }
        m_ok = true;
    }

    bool ok() const { return m_ok; }

    // As convert_from_cp932 below, by table: a byte that starts no character, or a lead
    // byte whose pair is none (or that ends the text), becomes U+FFFD and decoding resumes
    // at the next byte.
    // `dst` has room for 3 bytes for every byte of `bytes`, so every character is copied as
    // 3 bytes, a few moves, and the end then moved by its size.
    std::size_t decode(std::string_view bytes, char* dst, char*& end) const {
        std::size_t bad = 0;
        for (std::size_t i = 0; i < bytes.size();) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            const Character* c = &m_single[b];
            std::size_t length = 1;
            if (const std::uint8_t row = m_row_of_lead[b]; row != 0 && i + 1 < bytes.size()) {
                c = &m_rows[row - 1u][static_cast<unsigned char>(bytes[i + 1])];
                length = 2;
            }
            if (c->size == 0) {
                c = &kReplacementCharacter;
                ++bad;
                length = 1;
            }
            std::memcpy(dst, c->utf8.data(), c->utf8.size());
            dst += c->size;
            i += length;
        }
        end = dst;
        return bad;
    }

private:
    enum class Outcome { character, invalid, incomplete, unusable };

    // iconv's answer for exactly these bytes as one character.
    static Outcome decode_one(const Converter& conv, std::string_view bytes, Character& out) {
        conv.reset();
        char* in = const_cast<char*>(bytes.data());
        std::size_t in_left = bytes.size();
        std::array<char, 8> buffer{};
        char* dst = buffer.data();
        std::size_t dst_left = buffer.size();
        if (iconv(conv.handle(), &in, &in_left, &dst, &dst_left) == std::size_t(-1)) {
            if (errno == EINVAL) return Outcome::incomplete;
            // Refused at its first byte, as a text decoding would meet it.
            return errno == EILSEQ && in == bytes.data() ? Outcome::invalid : Outcome::unusable;
        }
        const auto size = std::size_t(dst - buffer.data());
        if (size == 0 || size > out.utf8.size()) return Outcome::unusable;
        std::copy_n(buffer.begin(), size, out.utf8.begin());
        out.size = std::uint8_t(size);
        return Outcome::character;
    }

    static constexpr Character kReplacementCharacter{{'\xEF', '\xBF', '\xBD'}, 3};

    std::array<Character, 256> m_single{};
    std::array<std::uint8_t, 256> m_row_of_lead{};  // 1-based index into m_rows; 0: none
    std::vector<std::array<Character, 256>> m_rows;
    bool m_ok = false;
};

const Cp932Table& cp932_table() {
    // Built from a converter of its own, once for every thread.
    static const Cp932Table table(Converter("UTF-8", "CP932"));
    return table;
}

// Converts `bytes` to UTF-8 into `out` through iconv; each byte that cannot start a code
// page 932 character becomes U+FFFD and conversion resumes at the next byte. Returns the
// number of such bytes (every non-ASCII byte when the converter is unavailable).
std::size_t convert_by_iconv(std::string_view bytes, std::string& out) {
    const Converter& conv = from_cp932();
    std::size_t bad = 0;
    if (!conv.ok()) {
        for (unsigned char c : bytes) {
            if (c < 0x80) {
                out.push_back(char(c));
            } else {
                out.append(kReplacement);
                ++bad;
            }
        }
        return bad;
    }
    conv.reset();
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; input is not written
    std::size_t in_left = bytes.size();
    // Every character, and every replaced byte, takes at most 3 UTF-8 bytes.
    out.resize(bytes.size() * 3);
    char* dst = out.data();
    std::size_t dst_left = out.size();
    while (in_left > 0) {
        if (iconv(conv.handle(), &in, &in_left, &dst, &dst_left) != std::size_t(-1)) break;
        if (errno == E2BIG) break;  // cannot happen within the bound above
        // EILSEQ, or EINVAL for a lead byte at the end: replace one byte and resume.
        dst = std::copy(kReplacement.begin(), kReplacement.end(), dst);
        dst_left -= kReplacement.size();
        ++in;
        --in_left;
        ++bad;
        conv.reset();
    }
    out.resize(std::size_t(dst - out.data()));
    return bad;
}

// The same, by the table where it could be built.
std::size_t convert_from_cp932(std::string_view bytes, std::string& out) {
    const Cp932Table& table = cp932_table();
    if (!table.ok()) return convert_by_iconv(bytes, out);
    // Every character, and every replaced byte, takes at most 3 UTF-8 bytes.
    out.resize(bytes.size() * 3);
    char* end = nullptr;
    const std::size_t bad = table.decode(bytes, out.data(), end);
    out.resize(std::size_t(end - out.data()));
    return bad;
}

}  // namespace

bool is_ascii(std::string_view bytes) {
    for (unsigned char c : bytes) {
        if (c >= 0x80) return false;
    }
    return true;
}

std::string decode_cp932(std::string_view bytes) {
    if (is_ascii(bytes)) return std::string(bytes);
    std::string out;
    convert_from_cp932(bytes, out);
    return out;
}

std::optional<std::string> encode_cp932(std::string_view utf8) {
    if (is_ascii(utf8)) return std::string(utf8);
    const Converter& conv = to_cp932();
    if (!conv.ok()) return std::nullopt;
    conv.reset();
    std::string out(utf8.size() + 4, '\0');  // code page 932 never needs more bytes than UTF-8
    char* in = const_cast<char*>(utf8.data());
    std::size_t in_left = utf8.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    if (iconv(conv.handle(), &in, &in_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    out.resize(std::size_t(dst - out.data()));
    return out;
}

std::size_t cp932_fit(std::string_view bytes, std::size_t width) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t len =
            is_cp932_lead_byte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2
                                                                                             : 1;
        if (i + len > width) break;
        i += len;
    }
    return i;
}

bool is_valid_cp932(std::string_view bytes) {
    if (is_ascii(bytes)) return true;
    std::string scratch;
    return convert_from_cp932(bytes, scratch) == 0;
}

}  // namespace pelko
