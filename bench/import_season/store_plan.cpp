/*
 * Works out, archive by archive, which store files an import reads and writes. Each record of each
 * KOL member gets a path from the store's naming rule, which gives a read. A record gives a write
 * only when its path is new or its bytes hash differently from the last record planned for that
 * path. The planner keeps those hashes and the known folders across calls, so `plan` must be
 * called on the archives in import order. Once every archive is planned, `plan_last_writes` keeps
 * only the final write of each path.
 */
#include "store_plan.h"

#include <filesystem>
#include <optional>

#include "store/kol_store_files.h"

namespace pelko::bench {
namespace {

// Of `folders`, those neither known nor on disk yet; they become known.
std::vector<std::string> new_folders(const std::vector<std::string>& folders,
                                     std::unordered_set<std::string>& known) {
    // A folder is returned only the first time it is seen and only if it is not already on disk;
    // later files needing it get nothing to make.
    std::vector<std::string> made;
    for (const std::string& folder : folders) {
        // `insert(...).second` is false for a folder already known, so no folder is made twice
        // across the whole season.
        if (known.insert(folder).second && !std::filesystem::is_directory(folder)) {
            made.push_back(folder);
        }
    }
    return made;
}

}  // namespace

void StorePlanner::plan_file(const DecodedMembers& archive, const KolStoreFile& into,
                             std::optional<std::string>& first_race_card, ArchivePlan& plan) {
    std::optional<std::size_t> member;
    // With duplicate member names the loop keeps the last index, so that member's bytes are used.
    for (std::size_t m = 0; m < archive.size(); ++m) {
        if (archive[m].first == into.file.name)
            member = m;  // a later member replaces an earlier one
    }
    if (!member) return;
    const std::string_view bytes = archive[*member].second;
    const std::size_t length = into.file.record_length;
    const std::string& store_folder = m_folders.store_folder(into.folder);
    // Records are fixed-length steps and a short tail is dropped: 1600 bytes with length 779 give
    // offsets 0 and 779, and the last 42 bytes are ignored.
    for (std::size_t offset = 0; offset + length <= bytes.size(); offset += length) {
        const std::string_view record = bytes.substr(offset, length);
        // The first record of the race-card file in this archive is kept as the race card for
        // every later record and file, including the horse file.
        if (into.file.name == kKolDen1File.name && !first_race_card)
            first_race_card.emplace(record);
        const StoreName name =
            into.name(record, first_race_card ? std::string_view(*first_race_card) : "");
        // A record the naming rule rejects is neither read nor written.
        if (!name.ok()) continue;
        StoreFile file;
        file.path = m_host.to_host(store_folder + name.file).string();
        const std::filesystem::path path(file.path);
        // For example, "/s/2000/x.dat" gets the temporary name "/s/2000/.x.dat.floor" in the same
        // folder.
        file.temp = (path.parent_path() / ("." + path.filename().string() + ".floor")).string();
        file.member = *member;
        file.offset = offset;
        file.length = length;
        plan.reads.push_back(file);

        const std::size_t hash = std::hash<std::string_view>{}(record);
        const auto [known, added] = m_content.try_emplace(file.path, hash);
        // An identical record for a path already planned, in this archive or an earlier one, adds
        // a read but no write.
        if (!added && known->second == hash) continue;
        // The new hash is stored so that the next record for this path is compared with what this
        // write leaves.
        known->second = hash;
        for (const std::string& folder : name.folders) {
            file.folders.push_back(m_host.to_host(store_folder + folder).string());
        }
        file.new_folders = new_folders(file.folders, m_known_folders);
        plan.writes.push_back(std::move(file));
    }
}

ArchivePlan StorePlanner::plan(const DecodedMembers& archive) {
    ArchivePlan plan;
    std::optional<std::string> first_card;
    // `first_card` starts empty for each archive, so the horse file is planned only if a file
    // earlier in `kKolStoreFiles` supplied a race card here.
    for (const KolStoreFile& into : kKolStoreFiles) {
        // Without a race card nothing dates the horses.
        if (into.file.name == kKolUmaFile.name && !first_card) continue;
        plan_file(archive, into, first_card, plan);
    }
    return plan;
}

void StorePlanner::plan_last_writes(std::vector<ArchivePlan>& plans) {
    // For each path, the position of its final write. A later archive or a later write overwrites
    // the entry, so a path written in archives 0 and 2 maps to archive 2.
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> last;  // archive, write
    for (std::size_t a = 0; a < plans.size(); ++a) {
        for (std::size_t w = 0; w < plans[a].writes.size(); ++w) {
            last[plans[a].writes[w].path] = {a, w};
        }
    }
    std::unordered_set<std::string> known;
    for (std::size_t a = 0; a < plans.size(); ++a) {
        for (std::size_t w = 0; w < plans[a].writes.size(); ++w) {
            const StoreFile& write = plans[a].writes[w];
            if (last.at(write.path) != std::pair{a, w}) continue;
            StoreFile kept = write;
            // Folders are counted again from an empty set, because the earlier writes that would
            // have made them are dropped.
            kept.new_folders = new_folders(kept.folders, known);
            plans[a].last_writes.push_back(std::move(kept));
        }
    }
}

}  // namespace pelko::bench
