/*
 * Decodes every member of an LZH archive into memory through liblhasa, reading each member in 64
 * KiB chunks until the reader returns nothing.
 */
#include "lhasa_decode.h"

#include <lhasa.h>

namespace pelko::bench {

DecodedMembers decode_with_lhasa(const std::filesystem::path& archive) {
    DecodedMembers members;
    std::string path = archive.string();  // liblhasa takes a mutable string
    LHAInputStream* stream = lha_input_stream_from(path.data());
    if (!stream) return members;
    LHAReader* reader = lha_reader_new(stream);
    constexpr std::size_t kChunk = 64 * 1024;
    while (reader) {
        const LHAFileHeader* header = lha_reader_next_file(reader);
        if (!header) break;
        std::string bytes;
        // Reserving the header's length plus one chunk lets the final empty read resize without
        // moving the string; for 100000 bytes, reads of 65536, 34464 and 0 leave 165536 reserved
        // and the string cut back to 100000.
        bytes.reserve(header->length + kChunk);
        std::size_t size = 0;
        for (;;) {
            bytes.resize(size + kChunk);
            const std::size_t n = lha_reader_read(reader, bytes.data() + size, kChunk);
            size += n;
            if (n == 0) break;
        }
        bytes.resize(size);
        members.emplace_back(header->filename ? header->filename : "", std::move(bytes));
    }
    if (reader) lha_reader_free(reader);
    lha_input_stream_free(stream);
    return members;
}

}  // namespace pelko::bench
