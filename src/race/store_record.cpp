#include "race/store_record.h"

#include "common/host/record_file.h"

namespace pelko {

StoreRecord read_store_record(const Host& host, std::string_view folder, const StoreName& name,
                              std::size_t record_length) {
    if (!name.ok()) return {LoadStatus::bad_name, {}};
    std::string windows_path(folder);
    windows_path += name.file;
    const auto file = host.to_host(windows_path);
    if (record_count(file, record_length) == 0) return {LoadStatus::no_record, {}};
    std::optional<std::string> record = read_record(file, record_length, 1);
    if (!record) return {LoadStatus::no_record, {}};
    return {LoadStatus::loaded, std::move(*record)};
}

}  // namespace pelko
