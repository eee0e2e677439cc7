#pragma once
// The store files an import of a season touches, worked out once from the decoded archives
// with the import's own naming rules, so that the floor loops write and read exactly those
// files with exactly those bytes.

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/host/host.h"
#include "import/import_paths.h"
#include "lhasa_decode.h"
#include "store/kol_store_files.h"

namespace pelko::bench {

struct StoreFile {
    std::string path;
    std::string temp;        // the temporary name it is written under first
    std::size_t member = 0;  // the record: member of the decoded archive, offset and length
    std::size_t offset = 0;
    std::size_t length = 0;
    std::vector<std::string> folders;      // the folders it needs, outermost first
    std::vector<std::string> new_folders;  // of those, the ones made just before it
};

struct ArchivePlan {
    std::vector<StoreFile> writes;  // into an empty store: the files new or changed by a record
    std::vector<StoreFile> reads;   // every record's file, in import order
    // Of the writes, only the last one of each file in the whole season: the least a store
    // of the same files can be written with.
    std::vector<StoreFile> last_writes;
};

// Plans archive after archive in import order; the store must be as setup leaves it.
class StorePlanner {
public:
    StorePlanner(const Host& host, const ImportPaths& folders) : m_host(host), m_folders(folders) {}

    ArchivePlan plan(const DecodedMembers& archive);
    // Fills in the last writes once every archive is planned.
    static void plan_last_writes(std::vector<ArchivePlan>& plans);

private:
    // The records of one KOL file of the archive, filed as the import files them;
    // `first_race_card` names the horses, and is the first race card once they are planned.
    void plan_file(const DecodedMembers& archive, const KolStoreFile& into,
                   std::optional<std::string>& first_race_card, ArchivePlan& plan);

    const Host& m_host;
    const ImportPaths& m_folders;
    std::unordered_set<std::string> m_known_folders;
    std::unordered_map<std::string, std::size_t> m_content;  // path -> hash of its record
};

}  // namespace pelko::bench
