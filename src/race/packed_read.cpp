#include "race/packed_read.h"

#include "common/host/record_file.h"

namespace pelko {

Result<std::optional<std::string>> read_first_record_packed(RacePack& pack, std::string_view folder,
                                                            int folder_fd, const char* name,
                                                            std::size_t record_length,
                                                            std::size_t used_length) {
    // The stamp is taken before the read, and again after it: a file that changed, appeared
    // or went away meanwhile has two stamps, and what was read of it is not packed.
    const std::optional<FileStamp> stamp = file_stamp_at(folder_fd, name);
    std::optional<std::optional<std::string>> packed;
    if (stamp) {
        packed = pack.find(folder, name, record_length, used_length, *stamp);
        if (packed && !pack.verifying()) return std::move(*packed);
    }
    Result<std::optional<std::string>> record =
        read_first_record_checked(folder_fd, name, record_length, used_length);
    if (packed && record && *packed != *record) pack.mark_differing();
    // A file that could not be read is not packed: it is read again next time.
    if (!stamp || !record) return record;
    if (file_stamp_at(folder_fd, name) != stamp) return record;
    PackedRecord read{folder, name, record_length, used_length, *stamp, std::nullopt};
    if (*record) read.record = **record;
    pack.put(read);
    return record;
}

}  // namespace pelko
