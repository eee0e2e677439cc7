#pragma once
// The folders an import uses, as Windows paths (code page 932) trimmed of blanks, taken
// from the settings record at the start of each run.

#include <filesystem>
#include <string>
#include <vector>

#include "common/race_pack_folders.h"
#include "common/settings/settings_record.h"

namespace pelko {

struct ImportFolders {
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

    // The folders whose files a race reads, in the order that names their packs' folder
    // (store_packs_folder): race cards, runner entries, race results, runner results, horses.
    std::vector<std::string> race_folders() const {
        return {den1_folder, den2_folder, sei1_folder, sei2_folder, uma_folder};
    }

    // With the user's cache of packs.
    static ImportFolders from_settings(const SettingsRecord& settings) {
        return {settings.archive_folder(), settings.work_folder(), settings.den1_folder(),
                settings.den2_folder(),    settings.sei1_folder(), settings.sei2_folder(),
                settings.uma_folder(),     settings.kis_folder(),  default_record_cache_root()};
    }
};

}  // namespace pelko
