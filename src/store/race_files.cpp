/*
 * Builds the lists of store files that belong to a race: its two own files, the path of a race
 * day's runner folder, and the full list in the order the loaders read. Runners and jockeys whose
 * keys read as zero are left out.
 */
#include "store/race_files.h"

#include "common/numeric_value.h"
#include "store/kol_den1.h"

namespace pelko {

std::array<StoreFile, 2> race_own_files(std::string_view year, std::string_view race_file) {
    StoreName name = race_card_file_name(year, race_file);
    return {StoreFile{kRaceFileFolders[0], name}, StoreFile{kRaceFileFolders[1], name}};
}

std::string race_day_folder(std::string_view year, std::string_view race_date) {
    std::string folder(year);
    folder.append("\\").append(race_date).append("\\");
    return folder;
}

std::vector<StoreFile> race_store_files(std::string_view year, std::string_view race_file,
                                        std::string_view race_card,
                                        const std::vector<RunnerKeys>& runners) {
    const auto field = [&](KolField f) { return race_card.substr(f.offset, f.length); };
    // The result as its loader names it, from the race card's fields.
    std::vector<StoreFile> files{
        {Folder::den1_folder, race_card_file_name(year, race_file)},
        {Folder::sei1_folder, race_file_name(field(KolDen1::kYear), field(KolDen1::kRaceDate),
                                             field(KolDen1::kVenueCode), field(KolDen1::kRaceNo))}};
    for (const RunnerKeys& runner : runners) {
        // A horse id that reads as 0 marks an empty slot, and none of that runner's files are
        // added, not even its jockey's.
        if (numeric_value(runner.horse_id) == 0) continue;
        // Runner names take their year and date from the race card's fields, not from the year and
        // race_file arguments.
        const StoreName name =
            runner_file_name(field(KolDen1::kYear), field(KolDen1::kRaceDate), runner.horse_id);
        files.push_back({kRunnerFolders[0], name});
        files.push_back({kRunnerFolders[1], name});
        if (numeric_value(runner.jockey_code) != 0) {
            files.push_back({kJockeyFolder, jockey_file_name(runner.jockey_code)});
        }
        // The horse's file is pushed after the jockey's so the list keeps the read order of
        // result, entry, jockey, horse; kRunnerFolders[2] is the horse folder.
        files.push_back({kRunnerFolders[2], name});
    }
    return files;
}

}  // namespace pelko
