#pragma once
// Reading record 1 of a store file, as every loader does. Reading never creates a file.

#include <optional>
#include <string>
#include <string_view>

#include "common/host/host.h"
#include "import/store_name.h"
#include "race/load_status.h"

namespace pelko {

struct StoreRecord {
    LoadStatus status = LoadStatus::no_record;
    std::string bytes;  // record 1, padded with blanks when cut short; empty otherwise
};

// Record 1 of folder + name.file (a Windows path in code page 932). A file holds a record
// when its length divided by the record length rounds to at least 1.
StoreRecord read_store_record(const Host& host, std::string_view folder, const StoreName& name,
                              std::size_t record_length);

}  // namespace pelko
