/*
 * Makes UTF-8 text fit for a terminal: control bytes are escaped, CSV is split on its real line
 * ends, and text is measured and padded by display columns. Width comes from decoding each code
 * point with next_code_point. Code points in the ranges is_wide lists take two columns, all others
 * one.
 */
#include "cli/terminal_text.h"

#include <cstdio>

namespace pelko {

namespace {

// Decodes one UTF-8 character at text[i], advancing i; invalid bytes count as one each.
char32_t next_code_point(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    // The lead byte sets the count of continuation bytes. For E3 81 82, extra is 2 and cp goes
    // 0x3, then 0xC1, then 0x3042, which is_wide counts as two columns. A stray continuation byte
    // or a cut-short sequence still moves i forward.
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3   ? (b0 & 0x07)
                  : extra == 2 ? (b0 & 0x0F)
                  : extra == 1 ? (b0 & 0x1F)
                               : b0;
    while (extra-- > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

bool is_wide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

std::string escape_controls(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    char hex[8];
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The test is per byte; every byte of a multi-byte UTF-8 character is 0x80 or above, so
        // those characters pass through untouched.
        if (b < 0x20 || b == 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            shown += hex;
        } else if (b == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(utf8[++i]));
            shown += hex;
        } else {
            shown += static_cast<char>(b);
        }
    }
    return shown;
}

std::string csv_for_terminal(std::string_view csv) {
    std::string shown;
    shown.reserve(csv.size());
    bool quoted = false;  // a doubled quote inside a field toggles twice
    std::size_t line = 0;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        if (csv[i] == '"') quoted = !quoted;
        // Only unquoted line feeds end a line; a line feed inside a quoted field is escaped as
        // \x0a along with the rest of its line.
        if (csv[i] == '\n' && !quoted) {
            shown += escape_controls(csv.substr(line, i - line));
            shown += '\n';
            line = i + 1;
        }
    }
    shown += escape_controls(csv.substr(line));
    return shown;
}

int display_width(std::string_view utf8) {
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();) width += is_wide(next_code_point(utf8, i)) ? 2 : 1;
    return width;
}

std::string pad_to_width(std::string_view utf8, int width, bool right) {
    const int missing = width - display_width(utf8);
    // Text already at or over the width is returned whole, never cut.
    if (missing <= 0) return std::string(utf8);
    const std::string blanks(static_cast<std::size_t>(missing), ' ');
    return right ? blanks + std::string(utf8) : std::string(utf8) + blanks;
}

}  // namespace pelko
