#pragma once
// The folders an import uses, as Windows paths (code page 932) trimmed of blanks, taken
// from the settings record at the start of each run.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings/folder_table.h"
#include "common/settings/settings_record.h"
#include "store/race_pack_folders.h"

namespace pelko {

struct ImportPaths {
    std::string archive_folder;  // KOL archives waiting to be imported
    std::string work_folder;     // the extracted files of one archive
    std::string den1_folder;     // race cards
    std::string den2_folder;     // runner entries
    std::string sei1_folder;     // race results
    std::string sei2_folder;     // runner results
    std::string uma_folder;      // horses
    std::string kis_folder;      // jockeys
    // The root of the races' packs (race_pack_folders.h), whose days the run changes it
    // drops; empty for none.
    std::filesystem::path record_cache;

    // The store folder of the settings' `folder`, one of the six above; empty for another.
    const std::string& store_folder(Folder folder) const;

    // Those of `folders`, in their order.
    template <std::size_t N>
    std::vector<std::string> store_folders(const std::array<Folder, N>& folders) const {
        std::vector<std::string> paths;
        for (const Folder folder : folders) paths.push_back(store_folder(folder));
        return paths;
    }

    // With the user's cache of packs.
    static ImportPaths from_settings(const SettingsRecord& settings) {
        return {settings.archive_folder(), settings.work_folder(), settings.den1_folder(),
                settings.den2_folder(),    settings.sei1_folder(), settings.sei2_folder(),
                settings.uma_folder(),     settings.kis_folder(),  default_record_cache_root()};
    }
};

}  // namespace pelko
