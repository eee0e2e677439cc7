// Arbitrary bytes as a race's pack file, read for the race it names: a pack that does not
// read holds nothing, and one that reads is written out and read back again whole.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "race/race_pack.h"
#include "support/fuzz_check.h"

using namespace pelko;

namespace {

// After the magic and the checksum: the length of the race's name, then the name. Taken
// from the input, so that the reading gets past the check of the name.
std::string named_race(const std::string& bytes) {
    constexpr std::size_t kAt = 16;
    std::uint32_t length = 0;
    if (bytes.size() < kAt + sizeof length) return {};
    std::memcpy(&length, bytes.data() + kAt, sizeof length);
    if (length > bytes.size() - kAt - sizeof length) return {};
    return bytes.substr(kAt + sizeof length, length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string race = named_race(bytes);
    RacePack pack(0);
    if (!pack.read(bytes, race)) {
        fuzz::check(pack.size() == 0, "a pack that does not read holds no record");
        return 0;
    }
    fuzz::check(!pack.needs_saving(), "a pack just read needs no saving");
    // Nothing was asked for: written out, it holds no record, and reads back so.
    RacePack again(0);
    fuzz::check(again.read(pack.serialise(race), race), "a pack written reads back");
    fuzz::check(again.size() == 0, "records not asked for are not written");
    return 0;
}
