// Arbitrary bytes as the body of a race's pack file, framed with its magic and checksum so
// that they reach the reader of the records, and read for the race they name: a pack that
// does not read holds nothing, and one that reads is written out and read back again.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "race/race_pack.h"
#include "support/fuzz_check.h"

using namespace pelko;

namespace {

// The body begins with the length of the race's name, then the name. Taken from the input,
// so that the reading gets past the check of the name.
std::string named_race(const std::string& body) {
    std::uint32_t length = 0;
    if (body.size() < sizeof length) return {};
    std::memcpy(&length, body.data(), sizeof length);
    if (length > body.size() - sizeof length) return {};
    return body.substr(sizeof length, length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::string race = named_race(body);
    RacePack pack(0);
    if (!pack.read(RacePack::framed(body), race)) {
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
