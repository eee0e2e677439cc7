/*
 * Maps each of the six KOL file kinds to the store folder that takes its records, and to a
 * function that builds one record's store name. Each function slices the raw fields at their fixed
 * offsets and hands them to the store_name builders. All the functions share one signature so the
 * table can hold plain function pointers. Only the horse reads the second argument, taking its
 * year and date from the archive's first race card.
 */
#include "store/kol_store_files.h"

namespace pelko {
namespace {

// The slice is not trimmed, so any blanks inside the field become part of the name part, and
// check_name_part does not refuse them.
std::string_view field(std::string_view record, KolField f) {
    return record.substr(f.offset, f.length);
}

StoreName race_card_name(std::string_view card, std::string_view) {
    return race_file_name(field(card, KolDen1::kYear), field(card, KolDen1::kRaceDate),
                          field(card, KolDen1::kVenueCode), field(card, KolDen1::kRaceNo));
}

StoreName horse_name(std::string_view horse, std::string_view first_card) {
    return runner_file_name(field(first_card, KolDen1::kYear),
                            field(first_card, KolDen1::kRaceDate), field(horse, KolUma::kHorseId));
}

StoreName runner_entry_name(std::string_view entry, std::string_view) {
    return runner_file_name(field(entry, KolDen2::kYear), field(entry, KolDen2::kRaceDate),
                            field(entry, KolDen2::kHorseId));
}

StoreName race_result_name(std::string_view result, std::string_view) {
    return race_file_name(field(result, KolSei1::kYear), field(result, KolSei1::kRaceDate),
                          field(result, KolSei1::kVenueCode), field(result, KolSei1::kRaceNo));
}

StoreName runner_result_name(std::string_view result, std::string_view) {
    return runner_file_name(field(result, KolSei2::kYear), field(result, KolSei2::kRaceDate),
                            field(result, KolSei2::kHorseId));
}

StoreName jockey_name(std::string_view jockey, std::string_view) {
    return jockey_file_name(field(jockey, KolKis::kJockeyCode));
}

}  // namespace

const std::array<KolStoreFile, 6> kKolStoreFiles{{
    {kKolDen1File, Folder::den1_folder, race_card_name},
    {kKolUmaFile, Folder::uma_folder, horse_name},
    {kKolDen2File, Folder::den2_folder, runner_entry_name},
    {kKolSei1File, Folder::sei1_folder, race_result_name},
    {kKolSei2File, Folder::sei2_folder, runner_result_name},
    {kKolKisFile, Folder::kis_folder, jockey_name},
}};

}  // namespace pelko
