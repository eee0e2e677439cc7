#pragma once
// A KOL record: fixed-width Shift-JIS text fields, held as the bytes it came in. A record
// is never re-encoded (code page 932 has duplicate codes); it is copied whole.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/fixed_field.h"
#include "common/numeric_value.h"
#include "store/kol_field.h"

namespace pelko {

template <typename Derived, std::size_t Length>
class KolRecord {
public:
    static constexpr std::size_t kLength = Length;
    // Ends every record; copied with it, never interpreted.
    static constexpr KolField kTrailer{Length - 2, 2};

    // A record of blanks, to be filled field by field (sample data, tests).
    KolRecord() : m_bytes(Length, ' ') {}

    // The record held by `bytes`; nullopt unless they are exactly one record long.
    static std::optional<Derived> from_bytes(std::string_view bytes) {
        if (bytes.size() != Length) return std::nullopt;
        Derived record;
        static_cast<KolRecord&>(record).m_bytes.assign(bytes);
        return record;
    }

    // The same, taking the bytes over instead of copying them (a reader's record, about to
    // be dropped).
    static std::optional<Derived> take_bytes(std::string&& bytes) {
        if (bytes.size() != Length) return std::nullopt;
        Derived record;
        static_cast<KolRecord&>(record).m_bytes.swap(bytes);
        return record;
    }

    std::string_view bytes() const { return m_bytes; }

    // The field's bytes as stored (not trimmed): what names store files.
    std::string_view field(KolField f) const {
        return std::string_view(m_bytes).substr(f.offset, f.length);
    }
    // The field as UTF-8 text, blanks trimmed.
    std::string text(KolField f) const { return field_text(m_bytes, f.offset, f.length); }
    // The numeric value of the field's text.
    double number(KolField f) const { return numeric_value(field(f)); }

    // Writes code page 932 bytes left-justified into the field, blank-padded, cut at its
    // width but never inside a character. Returns the number of bytes kept.
    std::size_t put(KolField f, std::string_view cp932) {
        return put_field(std::span<char>(m_bytes.data() + f.offset, f.length), cp932);
    }

    friend bool operator==(const KolRecord& a, const KolRecord& b) {
        return a.m_bytes == b.m_bytes;
    }

private:
    std::string m_bytes;
};

}  // namespace pelko
