#pragma once
// Names of LZH archive members: read from the raw header, cut to a base name, checked.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/result.h"

namespace pelko {

// The member's name as its header stores it (code page 932 bytes, folders joined with
// '\'), read from the raw header bytes of level 0 to 3. nullopt when the header holds no
// readable name. liblhasa's own path and file name are not used: it turns every 0x5C of a
// level-0/1 name into '/', the second byte of characters such as 表 or ソ included, and
// lower-cases names it takes for MS-DOS ones.
std::optional<std::string> stored_member_name(std::span<const std::uint8_t> raw_header);

// The part of a code page 932 name after its last '/' or '\'; the second byte of a
// double-byte character is never taken for a separator.
std::string_view member_base_name(std::string_view stored_name);

// Ok when `base_name` may be written into a folder; otherwise why it may not (a name_*
// code, the name in `value`): empty, "." or "..", a byte sequence that is not code page
// 932, a control character or one of / \ : * ? " < > |.
Result<void> check_member_base_name(std::string_view base_name);

}  // namespace pelko
