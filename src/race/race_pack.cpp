/*
 * Keeps a race's store records in one pack file: a magic and checksum header, then the race key, a
 * table of folder texts, and one entry per record with its lengths, flags, file stamp and
 * non-blank stretches. read checks the frame and parses every entry before taking any; find and
 * put look entries up by folder, name and lengths; serialise writes back only the entries asked
 * for. Texts from the read file are views into m_file, and texts packed later live in m_kept,
 * whose deque leaves them in place as it grows.
 */
#include "race/race_pack.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pelko {
namespace {

// "PelkoRP" and the layout's number; a pack of another layout is simply read anew.
constexpr std::array<char, 8> kMagic = {'P', 'e', 'l', 'k', 'o', 'R', 'P', '2'};
// The header is the 8 magic bytes and an 8-byte checksum, 16 bytes before the body.
constexpr std::size_t kHeader = kMagic.size() + sizeof(std::uint64_t);  // magic, checksum
// Blanks inside a record are kept as a gap from this many on: a shorter run costs less
// as it is than as a stretch's offset and length.
constexpr std::size_t kMinGap = 2 * sizeof(std::uint32_t) + 1;

// A checksum of the bytes after the header, in four lanes so that it costs a race little:
// a pack cut short or holding garbage after a crash is read anew, not believed.
std::uint64_t checksum(std::string_view bytes) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    std::array<std::uint64_t, 4> lanes = {1, 2, 3, 4};
    std::size_t i = 0;
    // Each whole 32-byte block feeds one 8-byte word to each lane: a 70-byte body runs two blocks
    // and leaves 6 bytes for the tail loop.
    for (; i + 32 <= bytes.size(); i += 32) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * kMultiplier;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    }
    // The tail of fewer than 32 bytes is folded byte by byte into a sum seeded with the body's
    // length, and the four lanes are mixed into it last.
    std::uint64_t sum = bytes.size();
    for (; i < bytes.size(); ++i) sum = (sum ^ static_cast<unsigned char>(bytes[i])) * kMultiplier;
    for (const std::uint64_t lane : lanes) sum = (sum ^ lane) * kMultiplier ^ (sum >> 31);
    return sum;
}

// Writes the value's raw bytes in host order; Reader::number must read it back with the same type,
// as read mirrors serialise field by field.
template <typename T>
void append_number(std::string& out, T value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

void append_text(std::string& out, std::string_view text) {
    append_number(out, std::uint32_t(text.size()));
    out.append(text);
}

// Reads what the appends wrote; any read past the end makes it fail, and it stays failed.
class Reader {
public:
    explicit Reader(std::string_view in) : m_in(in) {}
    template <typename T>
    T number() {
        T value{};
        // A short read returns a zero value and fails every later read, so read can parse a whole
        // entry and test failed() once.
        if (m_failed || m_in.size() < sizeof value) {
            m_failed = true;
            return value;
        }
        std::memcpy(&value, m_in.data(), sizeof value);
        m_in.remove_prefix(sizeof value);
        return value;
    }
    std::string_view text() {
        const auto size = number<std::uint32_t>();
        if (m_failed || m_in.size() < size) {
            m_failed = true;
            return {};
        }
        const std::string_view text = m_in.substr(0, size);
        m_in.remove_prefix(size);
        return text;
    }
    // done is false once failed, so a loop on !done() must test failed() itself, as stretches_fit
    // does.
    bool done() const { return !m_failed && m_in.empty(); }
    bool failed() const { return m_failed; }

private:
    std::string_view m_in;
    bool m_failed = false;
};

// The non-blank stretches of a record: (offset, length, bytes)...
std::string stretches_of(std::string_view record) {
    std::string out;
    std::size_t i = record.find_first_not_of(' ');
    while (i != std::string_view::npos) {
        // The stretch goes on over blank runs too short to be worth a gap.
        std::size_t end = i;
        // With kMinGap 9, "AB   C", ten blanks and "D" pack as two stretches: offset 0 with "AB
        // C", its three blanks too few for a gap, and offset 16 with "D".
        for (;;) {
            const std::size_t blank = record.find(' ', end);
            if (blank == std::string_view::npos) {
                end = record.size();
                break;
            }
            const std::size_t next = record.find_first_not_of(' ', blank);
            end = blank;
            if (next == std::string_view::npos || next - blank >= kMinGap) break;
            end = next;
        }
        append_number(out, std::uint32_t(i));
        append_text(out, record.substr(i, end - i));
        i = record.find_first_not_of(' ', end);
    }
    return out;
}

// True when every stretch lies inside a record of `length` bytes.
bool stretches_fit(std::string_view stretches, std::uint64_t length) {
    Reader in(stretches);
    while (!in.done()) {
        const auto offset = in.number<std::uint32_t>();
        const std::string_view bytes = in.text();
        if (in.failed() || offset + bytes.size() > length) return false;
    }
    return true;
}

// Blanks of the given length with each stretch copied at its offset; no bounds are checked here,
// so the stretches must be ones stretches_fit accepted for this length, as read ensures for every
// entry.
std::string record_of(std::string_view stretches, std::uint64_t length) {
    std::string record(length, ' ');
    Reader in(stretches);
    while (!in.done()) {
        const auto offset = in.number<std::uint32_t>();
        const std::string_view bytes = in.text();
        std::memcpy(record.data() + offset, bytes.data(), bytes.size());
    }
    return record;
}

}  // namespace

// The cheap checks come first (size between 16 bytes and kMaxFileBytes, then the magic), then the
// checksum over the whole body, the key and every entry.
bool RacePack::read(std::string file, std::string_view key) {
    if (file.size() < kHeader || file.size() > RacePack::kMaxFileBytes ||
        std::memcmp(file.data(), kMagic.data(), kMagic.size()) != 0) {
        return false;
    }
    std::uint64_t stored_sum = 0;
    std::memcpy(&stored_sum, file.data() + kMagic.size(), sizeof stored_sum);
    // Moved in before parsing because the folder, name and stretch views point into m_file; views
    // taken from an earlier m_file would be left dangling.
    m_file = std::move(file);
    const std::string_view body = std::string_view(m_file).substr(kHeader);
    if (checksum(body) != stored_sum) return false;

    Reader in(body);
    if (in.text() != key) return false;
    const auto folders = in.number<std::uint32_t>();
    std::vector<std::string_view> folder_texts;
    // A failed read stops the loops early, and the done() test at the end then rejects the file.
    for (std::uint32_t i = 0; i < folders && !in.failed(); ++i) folder_texts.push_back(in.text());
    const auto count = in.number<std::uint32_t>();
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < count && !in.failed(); ++i) {
        Entry entry;
        entry.folder = in.number<std::uint32_t>();
        entry.name = in.text();
        entry.record_length = in.number<std::uint64_t>();
        entry.used_length = in.number<std::uint64_t>();
        const auto flags = in.number<std::uint8_t>();
        entry.loaded = (flags & 1) != 0;
        entry.stamp.exists = (flags & 2) != 0;
        entry.stamp.device = in.number<std::uint64_t>();
        entry.stamp.inode = in.number<std::uint64_t>();
        entry.stamp.size = in.number<std::uint64_t>();
        entry.stamp.changed_ns = in.number<std::int64_t>();
        entry.stamp.modified_ns = in.number<std::int64_t>();
        entry.stretches = in.text();
        if (entry.folder >= folder_texts.size() ||
            !stretches_fit(entry.stretches, entry.record_length)) {
            return false;
        }
        entries.push_back(entry);
    }
    if (!in.done()) return false;
    m_folders = std::move(folder_texts);
    m_entries = std::move(entries);
    return true;
}

std::string RacePack::framed(std::string_view body) {
    std::string out(kMagic.data(), kMagic.size());
    append_number(out, checksum(body));
    out.append(body);
    return out;
}

std::string RacePack::serialise(std::string_view key) const {
    std::string out(kMagic.data(), kMagic.size());
    out.append(sizeof(std::uint64_t), '\0');  // the checksum, once the rest is written
    append_text(out, key);
    append_number(out, std::uint32_t(m_folders.size()));
    for (const std::string_view folder : m_folders) append_text(out, folder);
    // The count written must use the same test as the loop below, which skips entries not asked
    // for.
    const auto asked = std::count_if(m_entries.begin(), m_entries.end(),
                                     [](const Entry& entry) { return entry.asked; });
    append_number(out, std::uint32_t(asked));
    for (const Entry& entry : m_entries) {
        if (!entry.asked) continue;
        append_number(out, entry.folder);
        append_text(out, entry.name);
        append_number(out, entry.record_length);
        append_number(out, entry.used_length);
        append_number(out, std::uint8_t((entry.loaded ? 1 : 0) | (entry.stamp.exists ? 2 : 0)));
        append_number(out, entry.stamp.device);
        append_number(out, entry.stamp.inode);
        append_number(out, entry.stamp.size);
        append_number(out, entry.stamp.changed_ns);
        append_number(out, entry.stamp.modified_ns);
        append_text(out, entry.stretches);
    }
    // The checksum covers everything after the 16-byte header and is patched into the zeroed slot,
    // as read checks it.
    const std::uint64_t sum = checksum(std::string_view(out).substr(kHeader));
    std::memcpy(out.data() + kMagic.size(), &sum, sizeof sum);
    return out;
}

RacePack::Entry* RacePack::find_entry(std::string_view folder, std::string_view name,
                                      std::uint64_t record_length, std::uint64_t used_length) {
    // A race reads its files in the order it read them before: look after the last one
    // found first.
    const std::size_t n = m_entries.size();
    // Starts at m_next and wraps: with entries a, b, c and m_next 2 it tries c, a, b; an m_next
    // equal to the size starts at a, and with no entries the loop does not run.
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (m_next + k) % n;
        Entry& entry = m_entries[i];
        if (entry.record_length == record_length && entry.used_length == used_length &&
            entry.name == name && m_folders[entry.folder] == folder) {
            m_next = i + 1;
            return &entry;
        }
    }
    return nullptr;
}

std::optional<std::optional<std::string>> RacePack::find(std::string_view folder,
                                                         std::string_view name,
                                                         std::uint64_t record_length,
                                                         std::uint64_t used_length,
                                                         const FileStamp& stamp) {
    Entry* entry = find_entry(folder, name, record_length, used_length);
    if (!entry) return std::nullopt;
    // Marked asked even when stale, so serialise keeps it unless put replaces or drops it.
    entry->asked = true;
    if (entry->stamp != stamp) return std::nullopt;
    // A file that held no record is packed too, and given as the empty inner optional without a
    // store read.
    if (!entry->loaded) return std::optional<std::string>();
    return record_of(entry->stretches, record_length);
}

std::uint32_t RacePack::folder_index(std::string_view folder) {
    for (std::size_t i = 0; i < m_folders.size(); ++i) {
        if (m_folders[i] == folder) return std::uint32_t(i);
    }
    m_folders.push_back(keep(std::string(folder)));
    return std::uint32_t(m_folders.size() - 1);
}

std::string_view RacePack::keep(std::string text) { return m_kept.emplace_back(std::move(text)); }

void RacePack::put(const PackedRecord& record) {
    Entry* entry = find_entry(record.folder, record.name, record.record_length, record.used_length);
    const auto& stamp = record.stamp;
    // The last entry of *m_written on the stamp's device wins: with {5, 100} then {5, 120}, a file
    // on device 5 settles at 120.
    std::int64_t settled = m_settled_ns;
    if (m_written) {
        for (const DeviceWritten& written : *m_written) {
            if (written.device == stamp.device) settled = written.changed_ns;
        }
    }
    // With settled 1000, a file changed at 990 but modified at 1000 is not packed, as either time
    // at or after it counts; a stamp of a missing file skips this test.
    if (stamp.exists && (stamp.changed_ns >= settled || stamp.modified_ns >= settled)) {
        // Whatever the pack held for it is out of date: dropped when the pack is saved.
        if (entry) {
            // Unasked, the old entry is left out of the next serialise, and m_changed makes
            // needs_saving say so.
            entry->asked = false;
            m_changed = true;
        }
        return;
    }
    if (!entry) {
        entry = &m_entries.emplace_back();
        entry->folder = folder_index(record.folder);
        entry->name = keep(std::string(record.name));
        entry->record_length = record.record_length;
        entry->used_length = record.used_length;
        m_next = m_entries.size();
    }
    entry->stamp = stamp;
    entry->loaded = record.record.has_value();
    entry->stretches = entry->loaded ? keep(stretches_of(*record.record)) : std::string_view();
    entry->asked = true;
    m_changed = true;
}

bool RacePack::needs_saving() const {
    bool asked = false;
    bool unasked = false;
    // Each entry sets one flag: a pack whose entries were all asked for, with nothing packed
    // since, would save the file it read.
    for (const Entry& entry : m_entries) (entry.asked ? asked : unasked) = true;
    return asked && (m_changed || unasked);
}

}  // namespace pelko
