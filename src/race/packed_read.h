#pragma once
// A store record read through a race's pack: given from the pack while the file's stamp
// is the one packed with it, else read from the store and packed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "race/race_pack.h"

namespace pelko {

// Record 1 of `name` below the folder open as `folder_fd`, exactly as
// read_first_record_checked reads it; a file that cannot be read is not packed. `folder`
// names that folder in the pack ("" when `name` is a whole path).
Result<std::optional<std::string>> read_first_record_packed(RacePack& pack, std::string_view folder,
                                                            int folder_fd, const char* name,
                                                            std::size_t record_length,
                                                            std::size_t used_length);

}  // namespace pelko
