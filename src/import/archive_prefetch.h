#pragma once
// Decodes the next archives on threads of their own while the current one is converted, so
// that decoding and writing the store share the cores. Decoding runs at most `ahead`
// archives ahead of the one being converted, each within its memory budget.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "import/lzh_decode.h"

namespace pelko {

class ArchivePrefetch {
public:
    // Called on the decoding thread with each archive decoded ahead.
    using AfterDecode = std::function<void(const DecodedArchive&)>;

    // `archives` in the order they are taken; an empty path is never decoded. `budget`: the
    // bytes one decoded archive may hold (see decode_lzh).
    ArchivePrefetch(std::vector<std::filesystem::path> archives, std::size_t budget,
                    std::size_t ahead, AfterDecode after_decode = {});

    // Archive `index`, waiting for it if it is still being decoded; later ones are started.
    DecodedArchive take(std::size_t index);
    // Gives an archive taken back once it is done with, so that its memory decodes a later one.
    void recycle(DecodedArchive&& used) { m_spares.push_back(spare_buffers(std::move(used))); }

private:
    // Starts decoding archives until `ahead` of them are under way.
    void start_more();

    std::vector<std::filesystem::path> m_archives;
    std::size_t m_budget;
    std::size_t m_ahead;
    AfterDecode m_after_decode;
    std::size_t m_next = 0;  // the next archive to start
    std::deque<std::pair<std::size_t, std::future<DecodedArchive>>> m_under_way;
    std::vector<std::vector<std::string>> m_spares;
};

}  // namespace pelko
