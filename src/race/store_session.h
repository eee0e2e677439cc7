#pragma once
// What the loads of many races keep from one race to the next: the store folders open,
// and the records of the files every race reads again (the jockeys': some seventy files,
// read for every runner of every race). A session takes the store to stay as it is while
// it lasts: a backtest keeps one per worker for its whole run, the prediction window one
// for each race it predicts.

#include <string>
#include <unordered_map>

#include "common/host/open_folders.h"
#include "import/store_name.h"
#include "race/store_folder.h"

namespace pelko {

class StoreSession {
public:
    OpenFolders folders;

    // folder.read(name, record_length), read the first time and remembered, a file that
    // is missing or holds no record included.
    const StoreRecord& read_once(const StoreFolder& folder, const StoreName& name,
                                 std::size_t record_length);

private:
    std::unordered_map<std::string, StoreRecord> m_records;  // by length and host path
};

}  // namespace pelko
