#pragma once
// Replacements of existing store files held back in memory: a later record for the same
// file takes the place of the earlier one, so each file is replaced once however many
// records of a run name it. They are written in the order they were first held.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelko {

// The record a store write comes from: archive, KOL file and record number, as the run's
// report counts them.
struct RecordOrigin {
    std::size_t archive = 0;
    std::size_t file = 0;
    std::uint64_t record = 0;
};

// A record merged into a held replacement, and whether it was counted as written (or as
// already in the file).
struct HeldRecord {
    RecordOrigin origin;
    bool written = false;
};

struct HeldRewrite {
    std::string file;    // Windows path of the store file
    std::string folder;  // Windows path of its folder
    std::string name;    // its name in that folder, on this host
    std::string bytes;   // what it is to hold
    std::vector<HeldRecord> records;
};

class HeldRewrites {
public:
    // budget: bytes held before they must be written.
    explicit HeldRewrites(std::size_t budget) : m_budget(budget) {}

    // The replacement held for `file` (a Windows path), or nullptr.
    HeldRewrite* find(const std::string& file);

    // Holds `rewrite`, or makes `bytes` the new content of one held already.
    void hold(HeldRewrite rewrite);
    void replace(HeldRewrite& held, std::string_view bytes, HeldRecord record);
    void merge(HeldRewrite& held, HeldRecord record);

    bool over_budget() const { return m_held_bytes > m_budget; }
    bool empty() const { return m_rewrites.empty(); }

    // Everything held, in the order first held; nothing is held afterwards.
    std::vector<HeldRewrite> take();

private:
    std::size_t m_budget;
    std::size_t m_held_bytes = 0;
    std::vector<HeldRewrite> m_rewrites;
    std::unordered_map<std::string, std::size_t> m_index;  // file -> position in m_rewrites
};

}  // namespace pelko
