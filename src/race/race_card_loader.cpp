/*
 * Loads the race card into the working set: the card is blanked and earlier unreadable-file notes
 * cleared, the chosen name and its year are encoded to CP932, and the record is read from the den1
 * folder.
 */
#include "race/race_card_loader.h"

#include "common/sjis.h"
#include "race/store_folder_reader.h"
#include "race/text_chars.h"
#include "store/kol_den1.h"
#include "store/store_name.h"

namespace pelko {

LoadStatus load_race_card(RaceWorkingSet& set, std::string_view race_file,
                          const SettingsRecord& settings, const Host& host, StoreSession* session) {
    set.race_card.assign(KolDen1::kLength, ' ');
    set.unreadable_files.clear();
    const std::optional<std::string> name = encode_cp932(race_file);
    const std::optional<std::string> year = encode_cp932(mid_chars(race_file, 1, 4));
    // Checked after the blanking, so an empty or unencodable name still leaves an all-blank card.
    if (race_file.empty()) return LoadStatus::no_record;
    if (!name || !year) return LoadStatus::bad_name;

    StoreRecord record = read_store_record(
        settings.den1_folder(), race_card_file_name(*year, *name), KolDen1::kLength, host, session);
    if (record.status == LoadStatus::loaded) set.race_card = std::move(record.bytes);
    if (record.error) set.note_unreadable(*record.error);
    return record.status;
}

}  // namespace pelko
