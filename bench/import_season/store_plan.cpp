#include "store_plan.h"

#include <filesystem>
#include <optional>

#include "import/kol_file.h"
#include "import/store_name.h"

namespace pelko::bench {
namespace {

// Of `folders`, those neither known nor on disk yet; they become known.
std::vector<std::string> new_folders(const std::vector<std::string>& folders,
                                     std::unordered_set<std::string>& known) {
    std::vector<std::string> made;
    for (const std::string& folder : folders) {
        if (known.insert(folder).second && !std::filesystem::is_directory(folder)) {
            made.push_back(folder);
        }
    }
    return made;
}

}  // namespace

template <typename Record, typename NameOf>
void StorePlanner::plan_file(const DecodedMembers& archive, std::string_view kol_name,
                             const std::string& store_folder, NameOf name_of, ArchivePlan& plan) {
    std::optional<std::size_t> member;
    for (std::size_t m = 0; m < archive.size(); ++m) {
        if (archive[m].first == kol_name) member = m;  // a later member replaces an earlier one
    }
    if (!member) return;
    const std::string_view bytes = archive[*member].second;
    for (std::size_t offset = 0; offset + Record::kLength <= bytes.size();
         offset += Record::kLength) {
        const Record record = *Record::from_bytes(bytes.substr(offset, Record::kLength));
        const StoreName name = name_of(record);
        if (!name.ok()) continue;
        StoreFile file;
        file.path = m_host.to_host(store_folder + name.file).string();
        const std::filesystem::path path(file.path);
        file.temp = (path.parent_path() / ("." + path.filename().string() + ".floor")).string();
        file.member = *member;
        file.offset = offset;
        file.length = Record::kLength;
        plan.reads.push_back(file);

        const std::size_t hash = std::hash<std::string_view>{}(record.bytes());
        const auto [known, added] = m_content.try_emplace(file.path, hash);
        if (!added && known->second == hash) continue;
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
    std::optional<KolDen1> first_card;
    plan_file<KolDen1>(
        archive, kKolDen1File.name, m_folders.den1_folder,
        [&](const KolDen1& card) {
            if (!first_card) first_card = card;
            return store_name(card);
        },
        plan);
    if (first_card) {
        plan_file<KolUma>(
            archive, kKolUmaFile.name, m_folders.uma_folder,
            [&](const KolUma& horse) { return store_name(horse, *first_card); }, plan);
    }
    const auto by_name = [](const auto& record) { return store_name(record); };
    plan_file<KolDen2>(archive, kKolDen2File.name, m_folders.den2_folder, by_name, plan);
    plan_file<KolSei1>(archive, kKolSei1File.name, m_folders.sei1_folder, by_name, plan);
    plan_file<KolSei2>(archive, kKolSei2File.name, m_folders.sei2_folder, by_name, plan);
    plan_file<KolKis>(archive, kKolKisFile.name, m_folders.kis_folder, by_name, plan);
    return plan;
}

void StorePlanner::plan_last_writes(std::vector<ArchivePlan>& plans) {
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
            kept.new_folders = new_folders(kept.folders, known);
            plans[a].last_writes.push_back(std::move(kept));
        }
    }
}

}  // namespace pelko::bench
