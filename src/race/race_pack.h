#pragma once
// The store records one race reads, packed into one file outside the store: a later run
// reads the race's few dozen records with one read, and asks of each store file only its
// stamp. A record is given from the pack only while its file has the stamp it had when it
// was read, so the pack can never give what the store would not.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/file_stamp.h"

namespace pelko {

// One record as read from the store, and how it was asked for.
struct PackedRecord {
    std::string_view folder;  // the store folder's host path as the reader holds it, or ""
    std::string_view name;    // the file below it, or its whole host path
    std::uint64_t record_length = 0;
    std::uint64_t used_length = 0;           // the most of the record the reader asked for
    FileStamp stamp;                         // the file's, taken before it was read
    std::optional<std::string_view> record;  // record 1 as read, or none
};

// The change time of a file a run wrote on a device: a store file on that device whose
// change time is older was last changed before the run, whatever the clocks of the program
// and of the file system say.
struct DeviceWritten {
    std::uint64_t device = 0;
    std::int64_t changed_ns = 0;
};

class RacePack {
public:
    // The largest pack file read: a race of eighteen runners packs a few dozen kilobytes,
    // so anything larger is no pack of ours (a sparse file, a device), not worth the memory.
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t(16) << 20;

    // Records are packed only when their file last changed before the change time of a
    // file the run wrote on its device (`written`), or on a device without one, before
    // `settled_ns`: within the clock's last tick a file may still change without its
    // change time moving.
    explicit RacePack(std::int64_t settled_ns = 0,
                      const std::vector<DeviceWritten>* written = nullptr)
        : m_settled_ns(settled_ns), m_written(written) {}
    // Records point into the pack's own texts.
    RacePack(const RacePack&) = delete;
    RacePack& operator=(const RacePack&) = delete;

    // Takes the records of race `key` from a pack file's bytes, which it keeps; false, and
    // nothing taken, when they are damaged, of another layout, or of another race. Only
    // for a pack that holds nothing yet.
    bool read(std::string file, std::string_view key);
    // The bytes of the pack file for race `key`: the records asked for since the pack was
    // made or read, so that those of runners no longer in the race are dropped.
    std::string serialise(std::string_view key) const;
    // A pack file of the bytes after its header, as serialise frames them: for bytes made
    // elsewhere (a fuzzer's), which would otherwise seldom pass the checksum.
    static std::string framed(std::string_view body);

    // Record 1 of the file as the store reader gives it, when the pack holds the file read
    // with these lengths and `stamp` is the one it had; either way the file counts as asked
    // for. The outer nullopt: not packed, or out of date; the inner: the file held none.
    std::optional<std::optional<std::string>> find(std::string_view folder, std::string_view name,
                                                   std::uint64_t record_length,
                                                   std::uint64_t used_length,
                                                   const FileStamp& stamp);
    // Packs a record read from the store, replacing one for the same file and lengths;
    // dropped instead when its file changed too lately to be trusted.
    void put(const PackedRecord& record);

    // True when the pack file would now differ from what was read: a record was packed
    // since, or one was not asked for. Never for a pack of which nothing was asked.
    bool needs_saving() const;
    std::size_t size() const { return m_entries.size(); }

    // While verifying, every record is read from the store, and one the pack would have
    // given otherwise marks the pack as differing.
    void verify() { m_verifying = true; }
    bool verifying() const { return m_verifying; }
    void mark_differing() { m_differs = true; }
    bool differs() const { return m_differs; }

private:
    // A record's bytes are kept as its non-blank stretches: a store record is mostly
    // blanks, which the record is filled with before they are copied in.
    struct Entry {
        std::uint32_t folder = 0;  // index into m_folders
        std::string_view name;
        std::uint64_t record_length = 0;
        std::uint64_t used_length = 0;
        FileStamp stamp;
        bool loaded = false;
        std::string_view stretches;  // (offset u32, length u32, bytes)...
        bool asked = false;
    };
    Entry* find_entry(std::string_view folder, std::string_view name, std::uint64_t record_length,
                      std::uint64_t used_length);
    std::uint32_t folder_index(std::string_view folder);
    std::string_view keep(std::string text);

    std::int64_t m_settled_ns;
    const std::vector<DeviceWritten>* m_written;
    std::string m_file;              // the pack file read, which the views below point into
    std::deque<std::string> m_kept;  // texts of records packed since
    std::vector<std::string_view> m_folders;
    std::vector<Entry> m_entries;  // in the order first read: a race reads them so again
    std::size_t m_next = 0;        // where the next find looks first
    bool m_changed = false;
    bool m_verifying = false;
    bool m_differs = false;
};

}  // namespace pelko
