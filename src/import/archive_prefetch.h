#pragma once
// Decodes the next archive on a thread of its own while the current one is converted, so
// that decoding and writing the store share the two cores. At most two archives are held
// in memory at once: the one being converted and the next.

#include <cstddef>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "import/lzh_decode.h"

namespace pelko {

class ArchivePrefetch {
public:
    // `archives` in the order they are taken; an empty path is never decoded. `budget`: the
    // bytes one decoded archive may hold (see decode_lzh).
    ArchivePrefetch(std::vector<std::filesystem::path> archives, std::size_t budget);

    // Archive `index`, waiting for it if it is still being decoded; the next one with a path
    // is started.
    DecodedArchive take(std::size_t index);
    // Gives an archive taken back once it is done with, so that its memory decodes a later one.
    void recycle(DecodedArchive&& used) { m_spare = spare_buffers(std::move(used)); }

private:
    // Starts decoding the first archive with a path from `index` on.
    void start_from(std::size_t index);

    std::vector<std::filesystem::path> m_archives;
    std::size_t m_budget;
    std::future<DecodedArchive> m_next;
    std::vector<std::string> m_spare;
    std::size_t m_next_index = 0;
};

}  // namespace pelko
