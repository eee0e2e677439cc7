#pragma once
// Where the records of each KOL file of an archive are filed: the store folder of the
// settings that takes them and the store name of a record, in the order the files are
// converted. The import files by it and reads ahead by it.

#include <array>
#include <string_view>

#include "common/settings/folder_table.h"
#include "store/kol_file.h"
#include "store/store_name.h"

namespace pelko {

struct KolStoreFile {
    KolFile file;
    Folder folder;
    // The store name of `record` (exactly one record of the file) from its raw fields; a
    // horse is filed under the year and date of the first race card of its archive, which
    // the other files do not read.
    StoreName (*name)(std::string_view record, std::string_view first_race_card);
};

// In the order of kKolFiles: race cards, horses, runner entries, race results, runner
// results, jockeys.
extern const std::array<KolStoreFile, 6> kKolStoreFiles;

}  // namespace pelko
