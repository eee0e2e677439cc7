/*
 * Checks each raw name part and joins the parts into Windows paths relative to the store folder.
 * Each builder checks every part before building anything, and the first refusal returns a
 * StoreName that holds only that error. Otherwise the StoreName lists the folders the file needs,
 * outermost first, together with the file path. The store_name overloads bind each record type to
 * the right builder, and race_day reads the date back out of a built name.
 */
#include "store/store_name.h"

#include <array>
#include <cstdio>

#include "common/sjis.h"

namespace pelko {
namespace {

// The part as UTF-8 for a message, control characters shown as \xNN.
std::string shown(std::string_view part) {
    std::string out = "\"";
    // The part is decoded first so double-byte characters show as text; only single control bytes
    // are escaped.
    for (char c : decode_cp932(part)) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            std::array<char, 5> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02X", b);
            out += hex.data();
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A refused name carries only its error; folders and file stay empty, so ok() is false and there
// is no path.
StoreName refused(Error error) { return {{}, {}, std::move(error)}; }

}  // namespace

std::optional<Error> check_name_part(std::string_view field, std::string_view part) {
    // Built only for a refusal: every record's name parts pass through here.
    const auto refusal = [&](ErrorCode code, std::string detail = {}) {
        Error error(code);
        error.field = field;
        error.value = shown(part);
        error.detail = std::move(detail);
        return error;
    };
    if (!is_valid_cp932(part)) return refusal(ErrorCode::name_not_cp932);
    // Only whole parts are checked here, so a longer part containing dots, such as "a..b", passes.
    if (part == "." || part == "..") return refusal(ErrorCode::name_not_a_file_name);
    // Walking by characters: the second byte of a double-byte character may be 0x5C or 0x7C.
    for (std::size_t i = 0; i < part.size(); ++i) {
        const auto b = static_cast<unsigned char>(part[i]);
        if (is_cp932_lead_byte(b)) {
            ++i;
            continue;
        }
        // Only single-byte characters reach these tests; the refusal names the forbidden character
        // as its detail, for example "*".
        if (b < 0x20 || b == 0x7F) return refusal(ErrorCode::name_control_character);
        if (std::string_view("/\\:*?\"<>|").find(static_cast<char>(b)) != std::string_view::npos) {
            return refusal(ErrorCode::name_forbidden_character, std::string(1, char(b)));
        }
    }
    return std::nullopt;
}

StoreName race_file_name(std::string_view year, std::string_view race_date,
                         std::string_view venue_code, std::string_view race_no) {
    for (const auto& [field, part] :
         {std::pair{"year", year}, std::pair{"race_date", race_date},
          std::pair{"venue_code", venue_code}, std::pair{"race_no", race_no}}) {
        if (std::optional<Error> error = check_name_part(field, part)) {
            return refused(std::move(*error));
        }
    }
    // A race file sits directly in its year folder, so only that folder is listed: "2000\" and
    // then "2000\200001050511.dat".
    std::string folder = std::string(year) + "\\";
    std::string file = folder;
    file.append(race_date).append(venue_code).append(race_no).append(".dat");
    return {{std::move(folder)}, std::move(file), {}};
}

StoreName race_card_file_name(std::string_view year, std::string_view race_file) {
    for (const auto& [field, part] : {std::pair{"year", year}, std::pair{"file", race_file}}) {
        if (std::optional<Error> error = check_name_part(field, part)) {
            return refused(std::move(*error));
        }
    }
    std::string folder = std::string(year) + "\\";
    std::string file = folder;
    // race_file is appended as given, so nothing here checks that it begins with the year or ends
    // in ".dat".
    file.append(race_file);
    return {{std::move(folder)}, std::move(file), {}};
}

StoreName runner_file_name(std::string_view year, std::string_view race_date,
                           std::string_view horse_id) {
    for (const auto& [field, part] : {std::pair{"year", year}, std::pair{"race_date", race_date},
                                      std::pair{"horse_id", horse_id}}) {
        if (std::optional<Error> error = check_name_part(field, part)) {
            return refused(std::move(*error));
        }
    }
    // A runner file needs two folders, year then day: year 2000, date 20000105 and horse 1234567
    // give "2000\", "2000\20000105\" and "2000\20000105\1234567.dat".
    std::string year_folder = std::string(year) + "\\";
    std::string day_folder = year_folder;
    day_folder.append(race_date).append("\\");
    std::string file = day_folder;
    file.append(horse_id).append(".dat");
    return {{std::move(year_folder), std::move(day_folder)}, std::move(file), {}};
}

StoreName jockey_file_name(std::string_view jockey_code) {
    if (std::optional<Error> error = check_name_part("jockey_code", jockey_code)) {
        return refused(std::move(*error));
    }
    // Jockey files sit at the root of their folder, so the folder list is empty.
    return {{}, std::string(jockey_code) + ".dat", {}};
}

StoreName store_name(const KolDen1& race_card) {
    return race_file_name(race_card.year(), race_card.race_date(), race_card.venue_code(),
                          race_card.race_no());
}

StoreName store_name(const KolSei1& race_result) {
    return race_file_name(race_result.year(), race_result.race_date(), race_result.venue_code(),
                          race_result.race_no());
}

StoreName store_name(const KolDen2& runner_entry) {
    return runner_file_name(runner_entry.year(), runner_entry.race_date(), runner_entry.horse_id());
}

StoreName store_name(const KolSei2& runner_result) {
    return runner_file_name(runner_result.year(), runner_result.race_date(),
                            runner_result.horse_id());
}

StoreName store_name(const KolUma& horse, const KolDen1& first_race_card) {
    return runner_file_name(first_race_card.year(), first_race_card.race_date(), horse.horse_id());
}

StoreName store_name(const KolKis& jockey) { return jockey_file_name(jockey.jockey_code()); }

std::optional<int> race_day(const StoreName& name) {
    const std::string_view file = name.file;
    // "YYYY\" then eight digits, then "\" or the rest of a race file's name.
    if (file.size() < 5 + 8 || file[4] != '\\') return std::nullopt;
    int day = 0;
    // For "2000\200001050511.dat", the eight characters after the backslash are the date as well,
    // so race files and day folders both yield 20000105.
    for (const char c : file.substr(5, 8)) {
        if (c < '0' || c > '9') return std::nullopt;
        day = day * 10 + (c - '0');
    }
    return day;
}

}  // namespace pelko
