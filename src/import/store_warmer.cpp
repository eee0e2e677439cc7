#include "import/store_warmer.h"

#include <fcntl.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/host/fd_io.h"
#include "import/kol_file.h"
#include "import/kol_file_reader.h"
#include "import/store_name.h"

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

// Warms the store file of each record of `file`; name_of gives its store name.
template <typename Record, typename NameOf>
void warm_file(const Host& host, const DecodedArchive& archive, const KolFile& file,
               const std::string& store_folder, NameOf name_of) {
    const std::optional<std::string_view> bytes = member_bytes(archive, file);
    if (!bytes) return;
    KolFileReader reader(*bytes, file.record_length);
    std::string_view record;
    while (reader.next(record)) warm(host, store_folder, name_of(*Record::from_bytes(record)));
}

}  // namespace

void warm_store_files(const Host& host, const ImportFolders& folders,
                      const DecodedArchive& archive) {
    if (!archive.whole) return;
    std::optional<KolDen1> first_card;
    warm_file<KolDen1>(host, archive, kKolDen1File, folders.den1_folder, [&](const KolDen1& card) {
        if (!first_card) first_card = card;
        return store_name(card);
    });
    if (first_card) {
        warm_file<KolUma>(host, archive, kKolUmaFile, folders.uma_folder,
                          [&](const KolUma& horse) { return store_name(horse, *first_card); });
    }
    warm_file<KolDen2>(host, archive, kKolDen2File, folders.den2_folder,
                       [](const KolDen2& entry) { return store_name(entry); });
    warm_file<KolSei1>(host, archive, kKolSei1File, folders.sei1_folder,
                       [](const KolSei1& result) { return store_name(result); });
    warm_file<KolSei2>(host, archive, kKolSei2File, folders.sei2_folder,
                       [](const KolSei2& result) { return store_name(result); });
    warm_file<KolKis>(host, archive, kKolKisFile, folders.kis_folder,
                      [](const KolKis& jockey) { return store_name(jockey); });
}

}  // namespace pelko
