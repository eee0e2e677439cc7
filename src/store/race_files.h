#pragma once
// The store files a race reads, stated once. Of its own, two: its race card and its race
// result, each its race file below the year folder. For each runner, four: its result, its
// entry and its horse, each the horse's file below the race day's folder, and its jockey's
// file. A full field of 18 reads 74 files.
//
// The loaders name them one by one as they read; the read-ahead asks for the same files, the
// runners' as their day folders whole; the packs are named by the folders below.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/folder_table.h"
#include "common/settings/settings_record.h"
#include "store/store_name.h"

namespace pelko {

// A file below one store folder of the settings.
struct StoreFile {
    Folder folder;
    StoreName name;
};

// The folders whose files belong to one race, in the order that names its packs' folder
// (store_packs_folder): race cards, runner entries, race results, runner results, horses.
inline constexpr std::array<Folder, 5> kRaceFolders{Folder::den1_folder, Folder::den2_folder,
                                                    Folder::sei1_folder, Folder::sei2_folder,
                                                    Folder::uma_folder};

// The folders of a runner's own files, in the order its loaders read them: its result, its
// entry, its horse. Each holds the day folders of race_day_folder.
inline constexpr std::array<Folder, 3> kRunnerFolders{Folder::sei2_folder, Folder::den2_folder,
                                                      Folder::uma_folder};

// The jockeys' files: one folder, no year or day below it.
inline constexpr Folder kJockeyFolder = Folder::kis_folder;

// The folders of a race's own two files, race card and race result, each holding year
// folders (store_listing.h) of race files.
inline constexpr std::array<Folder, 2> kRaceFileFolders{Folder::den1_folder, Folder::sei1_folder};

// The race card and the race result of race file `race_file` ("200001050511.dat") of year
// folder `year`: year + "\" + race_file in both folders, as the import names both (the result's
// loader names it from the race card's fields, which give the same name).
std::array<StoreFile, 2> race_own_files(std::string_view year, std::string_view race_file);

// The folder of a race day's runner files, below each of kRunnerFolders: "2000\20000105\".
std::string race_day_folder(std::string_view year, std::string_view race_date);

// The store folders of the settings as Windows paths (code page 932), blanks trimmed, in
// the order of `folders`.
template <std::size_t N>
std::vector<std::string> folder_paths(const SettingsRecord& settings,
                                      const std::array<Folder, N>& folders) {
    std::vector<std::string> paths;
    for (const Folder folder : folders) paths.push_back(settings.folder(folder));
    return paths;
}

// What names a runner's files: the record bytes of its slot's horse id and of its entry's
// jockey code; a key that reads as 0 names no file.
struct RunnerKeys {
    std::string_view horse_id;
    std::string_view jockey_code;
};

// Every file a race reads, in the order its loaders read them: race_own_files, then for each
// runner its result, entry, jockey and horse; `race_card` is the race card's record (a blank
// one names nothing of its own but the race card).
std::vector<StoreFile> race_store_files(std::string_view year, std::string_view race_file,
                                        std::string_view race_card,
                                        const std::vector<RunnerKeys>& runners);

}  // namespace pelko
