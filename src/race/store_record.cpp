/*
 * Reads record 1 of one store file through a StoreFolder made for this read alone.
 */
#include "race/store_record.h"

#include "race/store_folder.h"

namespace pelko {

StoreRecord read_store_record(const Host& host, std::string_view folder, const StoreName& name,
                              std::size_t record_length) {
    return StoreFolder(host, std::string(folder)).read(name, record_length);
}

}  // namespace pelko
