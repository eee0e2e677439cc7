#include "import/store_warmer.h"

#include <fcntl.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/host/fd_io.h"
#include "import/kol_file_reader.h"
#include "store/kol_store_files.h"

namespace pelko {
namespace {

std::optional<std::string_view> member_bytes(const DecodedArchive& archive, const KolFile& file) {
    std::optional<std::string_view> found;
    for (const DecodedMember& member : archive.members) {
        // The last member of a name is the one the work folder keeps.
        if (member.target.accepted && member.target.file_name == file.name) found = member.bytes;
    }
    return found;
}

void warm(const Host& host, const std::string& store_folder, const StoreName& name) {
    if (!name.ok() || store_folder.empty()) return;
    const auto path = host.to_host(store_folder + name.file);
    // Not blocking: a pipe in the store is not waited on.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOATIME));
    if (fd.valid()) ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_WILLNEED);
}

}  // namespace

void warm_store_files(const Host& host, const ImportPaths& folders, const DecodedArchive& archive) {
    if (!archive.whole) return;
    // As the converters file them: the horses by the first race card, none without one.
    std::optional<std::string> first_card;
    for (const KolStoreFile& into : kKolStoreFiles) {
        if (into.file.name == kKolUmaFile.name && !first_card) continue;
        const std::optional<std::string_view> bytes = member_bytes(archive, into.file);
        if (!bytes) continue;
        const std::string& store_folder = folders.store_folder(into.folder);
        KolFileReader reader(*bytes, into.file.record_length);
        std::string_view record;
        while (reader.next(record)) {
            if (into.file.name == kKolDen1File.name && !first_card) first_card.emplace(record);
            const std::string_view card = first_card ? std::string_view(*first_card) : "";
            warm(host, store_folder, into.name(record, card));
        }
    }
}

}  // namespace pelko
