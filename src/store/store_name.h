#pragma once
// Names of store files, below their store folder, built from the raw (untrimmed) fields of
// the record stored: race files, runner files and jockey files. Writer and readers share
// them.
//
// A name part that could name a file elsewhere, or none, is refused: decoded from code page
// 932 (a double-byte character is never taken for a separator), it may not hold
// / \ : * ? " < > | or a control character, nor bytes that are not code page 932, and may
// not be "." or "..".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "store/kol_den1.h"
#include "store/kol_den2.h"
#include "store/kol_kis.h"
#include "store/kol_sei1.h"
#include "store/kol_sei2.h"
#include "store/kol_uma.h"

namespace pelko {

// Windows paths relative to the store folder, in code page 932.
struct StoreName {
    std::vector<std::string> folders;  // the folders the file needs, outermost first,
                                       // each ending in "\": "2000\", "2000\20000105\"
    std::string file;                  // "2000\20000105\1234567.dat"
    std::optional<Error> error;        // why there is no name

    bool ok() const { return !error.has_value(); }
};

// Nothing when `part` may be a name part, otherwise what is wrong with it, naming `field`.
std::optional<Error> check_name_part(std::string_view field, std::string_view part);

// year + "\" + race_date + venue_code + race_no + ".dat"
StoreName race_file_name(std::string_view year, std::string_view race_date,
                         std::string_view venue_code, std::string_view race_no);
// year + "\" + race_file: the race card as the race list names it ("200001050511.dat"),
// below the year its name begins with.
StoreName race_card_file_name(std::string_view year, std::string_view race_file);
// year + "\" + race_date + "\" + horse_id + ".dat"
StoreName runner_file_name(std::string_view year, std::string_view race_date,
                           std::string_view horse_id);
// jockey_code + ".dat", no folder
StoreName jockey_file_name(std::string_view jockey_code);

// The race day (YYYYMMDD) a race's or runner's file belongs to, from its name: the day
// folder "2000\20000105\..." or the race file "2000\200001050511.dat"; nullopt for a
// jockey's file and any other name.
std::optional<int> race_day(const StoreName& name);

StoreName store_name(const KolDen1& race_card);
StoreName store_name(const KolSei1& race_result);
StoreName store_name(const KolDen2& runner_entry);
StoreName store_name(const KolSei2& runner_result);
// A horse record is filed under the year and date of the first race card of its archive.
StoreName store_name(const KolUma& horse, const KolDen1& first_race_card);
StoreName store_name(const KolKis& jockey);

}  // namespace pelko
