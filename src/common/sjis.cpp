#include "common/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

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

bool is_ascii(std::string_view bytes) {
    for (unsigned char c : bytes) {
        if (c >= 0x80) return false;
    }
    return true;
}

// Converts `bytes` to UTF-8 into `out`; each byte that cannot start a code page 932
// character becomes U+FFFD and conversion resumes at the next byte. Returns the number
// of such bytes (every non-ASCII byte when the converter is unavailable).
std::size_t convert_from_cp932(std::string_view bytes, std::string& out) {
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

}  // namespace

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
