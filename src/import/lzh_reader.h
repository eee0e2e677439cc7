#pragma once
// Reading LZH archives member by member (liblhasa), with every failure as a value.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/result.h"

namespace pelko {

struct LzhMember {
    std::string stored_name;  // code page 932 bytes, folders joined with '\'
    std::string method;       // compression method, e.g. "-lh5-"
    std::uint64_t length = 0;
    std::uint64_t compressed_length = 0;
    std::uint16_t crc = 0;   // CRC-16 of the decoded bytes
    bool is_regular = true;  // false for a directory or symbolic link entry
};

class LzhReader {
public:
    // Opens `archive`; status() says why when it is missing, unreadable or not an LZH
    // archive (its first header must begin at its first byte).
    explicit LzhReader(const std::filesystem::path& archive);
    ~LzhReader();
    LzhReader(const LzhReader&) = delete;
    LzhReader& operator=(const LzhReader&) = delete;

    // Moves to the next member. False at the end of the archive and when the archive is
    // damaged or truncated; status() then says which and where.
    bool next();
    const LzhMember& member() const { return m_member; }

    // Decodes the current member and hands its bytes to `sink` chunk by chunk. Succeeds when
    // every byte arrived and the length and CRC match the header. A sink that returns false
    // stops the decoding with cannot_write, which the sink's owner words with its own path.
    using Sink = std::function<bool(std::string_view chunk)>;
    Result<void> read(const Sink& sink);

    // Why the archive could not be opened, or where reading it stopped short.
    const Result<void>& status() const { return m_status; }

private:
    struct Handles;
    void finish();
    void fail(ErrorCode code, int error_number = 0, std::uint64_t count = 0);

    std::unique_ptr<Handles> m_handles;
    std::uint64_t m_size = 0;      // bytes of the archive file
    std::uint64_t m_position = 0;  // where the next header starts
    LzhMember m_member;
    bool m_read = false;  // the current member has been decoded
    std::string m_archive;
    Result<void> m_status;
};

}  // namespace pelko
