/*
 * Turns an Error into one English line. A switch on its code picks the sentence and decides which
 * Error fields it reads: path, field and value, counts, row or detail. english_text then puts the
 * record number in front for errors about one record of a KOL file. It appends the system's
 * message whenever an OS error code is set.
 */
#include "wording/english_text.h"

#include <cstring>

namespace pelko {
namespace {

// The count comes from the error: 12 gives "12 records not stored".
std::string records(std::uint64_t n) { return std::to_string(n) + " records not stored"; }

// A date YYYYMMDD as it was typed: eight digits, the year's leading zeros kept.
std::string date_text(std::uint64_t date) {
    std::string text = std::to_string(date);
    // Pads to eight digits with zeros, so a year below 1000 reads as typed: 990105 becomes
    // "00990105", while a number of eight or more digits is left as it is.
    return std::string(text.size() < 8 ? 8 - text.size() : 0, '0') + text;
}

// "ODDS.csv line 3: ", where a line of an odds file is refused.
std::string english_odds_line(const Error& e) {
    return e.path + " line " + std::to_string(e.row) + ": ";
}

std::string sentence(const Error& e) {
    // For the name-part codes, field names the part and value has already been quoted by
    // check_name_part, so this reads, for example, year "2000".
    const std::string named = e.field + " " + e.value;
    // Each case returns; a code with no case falls out of the switch to the generic word at the
    // end.
    switch (e.code) {
        case ErrorCode::cannot_read:
            return "cannot read " + e.path;
        case ErrorCode::cannot_create:
            return "cannot create " + e.path;
        case ErrorCode::cannot_write:
            return "cannot write " + e.path;
        case ErrorCode::cannot_close:
            return "cannot close " + e.path;
        case ErrorCode::cannot_replace:
            return "cannot replace " + e.path;
        case ErrorCode::cannot_make_folder:
            return "cannot create folder " + e.path;
        case ErrorCode::cannot_sync:
            return "cannot sync " + e.path;
        case ErrorCode::bad_record_length:
            return "bad record for " + e.path;
        case ErrorCode::not_a_file:
            return e.path + " is not a file";
        case ErrorCode::folder_missing:
            return "the folder " + e.path + " does not exist";
        case ErrorCode::cannot_list_folder:
            return "cannot list the folder " + e.path;
        case ErrorCode::cannot_render_image:
            return "cannot draw the image";
        case ErrorCode::cannot_delete:
            // count is how many files were left undeleted, and path is the folder they are in.
            return "cannot delete " + std::to_string(e.count) + " files of " + e.path;
        case ErrorCode::name_not_cp932:
            return named + " is not Shift-JIS text";
        case ErrorCode::name_not_a_file_name:
            return named + " is not a file name";
        case ErrorCode::name_control_character:
            return named + " holds a control character";
        case ErrorCode::name_forbidden_character:
            return named + " holds \"" + e.detail + "\"";
        case ErrorCode::record_unreadable:
            // An os_error of 0 means no read failed, so the only cause given is that the file
            // shrank; otherwise english_text appends the system message.
            return "cannot read record " + std::to_string(e.record) + " of " + e.path +
                   (e.os_error == 0 ? ": the file became shorter" : "");
        case ErrorCode::no_such_record:
            return "no record " + std::to_string(e.record) + " in " + e.path;
        case ErrorCode::record_cut_short:
            // count is the bytes present and of is the bytes the record needs, for example "100 of
            // 5166 bytes".
            return "cut short at the end of the file: " + std::to_string(e.count) + " of " +
                   std::to_string(e.of) + " bytes";
        case ErrorCode::no_store_folder:
            // field names what has no store folder, and count is how many records were dropped
            // because of it.
            return "no store folder is set for " + e.field + ": " + records(e.count);
        case ErrorCode::no_race_card:
            return "no race card in " + e.field + " to date the horses: " + records(e.count);
        case ErrorCode::no_archive_folder:
            return "no archive folder is set";
        case ErrorCode::no_work_folder:
            return "no work folder is set";
        case ErrorCode::archive_folder_missing:
            return "the archive folder " + e.path + " does not exist";
        case ErrorCode::work_folder_missing:
            return "the work folder " + e.path + " does not exist";
        case ErrorCode::same_archive_and_work_folder:
            return "the archive folder and the work folder are the same folder " + e.path;
        case ErrorCode::work_folder_unusable:
            return "cannot use the work folder " + e.path;
        case ErrorCode::work_folder_in_use:
            return "another import is using the work folder " + e.path;
        case ErrorCode::work_folder_unlockable:
            return "cannot lock the work folder " + e.path;
        case ErrorCode::work_folder_not_emptied:
            return std::to_string(e.count) + " files of the work folder " + e.path +
                   " could not be deleted; the archive was not imported";
        case ErrorCode::archive_unopenable:
            return "cannot open the archive " + e.path;
        case ErrorCode::not_an_lzh_archive:
            return e.path + " is not an LZH archive";
        case ErrorCode::archive_truncated:
            // Here count is the shortfall in bytes, not the member's size.
            return "truncated archive " + e.path + ": its last member needs " +
                   std::to_string(e.count) + " bytes more than the file holds";
        case ErrorCode::archive_damaged:
            // Here count is the byte offset of the header that could not be read.
            return "damaged or truncated archive " + e.path + ": unreadable header at byte " +
                   std::to_string(e.count);
        case ErrorCode::member_not_a_file:
            // field carries the member's name inside the archive.
            return e.field + " is a folder or a link: not extracted";
        case ErrorCode::member_unsupported_method:
            return e.field + ": unsupported compression method " + e.detail;
        case ErrorCode::member_too_long:
            return e.field + ": damaged data, longer than its header says";
        case ErrorCode::member_cut_short:
            return e.field + ": damaged or truncated data, " + std::to_string(e.count) + " of " +
                   std::to_string(e.of) + " bytes";
        case ErrorCode::member_crc_mismatch:
            return e.field + ": CRC error, damaged data";
        case ErrorCode::name_leaves_archive_folder:
            return "the name does not stay inside the archive folder";
        case ErrorCode::not_an_lzh_name:
            return "not an archive (the name must end in .lzh or .LZH)";
        case ErrorCode::archive_folder_unopenable:
            return "cannot open the archive folder " + e.path;
        case ErrorCode::model_file_unparsable:
            // detail says what failed to parse, and count is the byte offset where it failed.
            return e.path + " is not a model file: " + e.detail + " at byte " +
                   std::to_string(e.count);
        case ErrorCode::model_file_other_version:
            return e.path + " has model file format " + e.value +
                   ", which this program does not read";
        case ErrorCode::model_file_other_features:
            return e.path + ": the " + e.field + " model has other features than this program's";
        case ErrorCode::model_file_incomplete:
            return e.path + ": " + e.field + " is missing or malformed";
        case ErrorCode::odds_file_bad_header:
            return english_odds_line(e) +
                   "expected the header horse_no,odds or horse_no,odds,training, got \"" + e.value +
                   "\"";
        case ErrorCode::odds_file_malformed_line:
            // count is the number of fields found on the line, and of is the number the header
            // declared.
            return english_odds_line(e) + std::to_string(e.count) +
                   " fields where the header has " + std::to_string(e.of);
        case ErrorCode::odds_file_bad_horse_no:
            return english_odds_line(e) + "horse number \"" + e.value +
                   "\" is not a number from 1 to 18";
        case ErrorCode::odds_file_bad_odds:
            return english_odds_line(e) + "odds \"" + e.value +
                   "\" are not a number from 1.0 to 9999.9 with at most one decimal";
        case ErrorCode::odds_file_bad_training:
            return english_odds_line(e) + "training \"" + e.value +
                   "\" is not a grade from 1 to 5 (or empty)";
        case ErrorCode::odds_file_repeated_horse:
            // Here count is the line on which that horse number first appeared.
            return english_odds_line(e) + "horse number " + e.value +
                   " again, first given on line " + std::to_string(e.count);
        case ErrorCode::odds_file_unknown_horse:
            return english_odds_line(e) + "no runner of the race has horse number " + e.value;
        case ErrorCode::race_not_stored:
            return "no race file " + e.value + " in the race cards of " + e.field;
        case ErrorCode::points_out_of_range:
            return "points " + e.value + ": 1 to 18 combinations are listed";
        case ErrorCode::cell_not_editable:
            // row and count carry the row and the column of the refused cell.
            return "the index grid's cell " + std::to_string(e.row) + "," +
                   std::to_string(e.count) + " is not editable: rows 1 to 18, columns 1 to 11";
        case ErrorCode::odds_threshold_not_a_number:
            return "the odds threshold " + e.value + " is not a number";
        case ErrorCode::folder_unencodable:
            return e.field + " holds a character without a code page 932 code";
        case ErrorCode::folder_too_long:
            // count is the folder's length in bytes, and of is the limit.
            return e.field + " is " + std::to_string(e.count) + " bytes long; at most " +
                   std::to_string(e.of) + " fit";
        case ErrorCode::folder_ends_inside_character:
            return e.field + " ends inside a double-byte character";
        case ErrorCode::backtest_period_reversed:
            // Both dates travel in the numeric count and of fields, so date_text restores the
            // leading zeros that the numbers lose.
            return "--from " + date_text(e.count) + " is after --to " + date_text(e.of);
        case ErrorCode::backtest_points_out_of_range:
            // Only the upper bound travels in the error, in of; the lower bound 1 is fixed in the
            // text.
            return "--points must be from 1 to " + std::to_string(e.of);
    }
    return "failed";
}

}  // namespace

std::string english_text(const Error& error) {
    std::string text;
    // A record of a KOL file: the report lists the file's failures under its name.
    if (error.record != 0 && error.code != ErrorCode::record_unreadable &&
        error.code != ErrorCode::no_such_record) {
        text = "record " + std::to_string(error.record) + ": ";
    }
    text += sentence(error);
    // os_error is passed to strerror as an errno value, so ENOENT, for example, adds ": No such
    // file or directory".
    if (error.os_error != 0) text += std::string(": ") + std::strerror(error.os_error);
    return text;
}

}  // namespace pelko
