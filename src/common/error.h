#pragma once
// What failed or was refused, and where, as the core reports it across a layer boundary. The
// core never words an error: the programs do, through the wording library (japanese_text in
// wording/japanese_text.h for Pelko and PelkoSetup, english_text in wording/english_text.h
// for pelko-cli).

#include <cstdint>
#include <string>

namespace pelko {

// One list for the whole project, so that an error passes up through every layer unchanged
// and each language words every code in one switch the compiler checks for completeness.
enum class ErrorCode {
    // Files and folders (the host layer). `path` names the file or folder.
    cannot_read,         // a file exists but cannot be read
    cannot_create,       // the temporary file of a replacement cannot be made
    cannot_write,        // writing a file's bytes failed
    cannot_close,        // closing a written file failed (its bytes may be lost)
    cannot_replace,      // renaming the temporary over the file failed
    cannot_make_folder,  // a folder cannot be made (a settings folder: its Windows path in `value`)
    cannot_sync,         // flushing a file system to the disk failed
    bad_record_length,   // a record to write is not of its file's record length
    not_a_file,          // the path names something other than an ordinary file
    folder_missing,      // no folder `path` to go into
    cannot_list_folder,  // the files of a folder cannot be listed
    cannot_delete,       // `count` files of the folder `path` could not be deleted
    cannot_render_image,  // a chart could not be drawn into an image

    // Store names. `field` is the name part ("horse_id"), `value` its text as shown.
    name_not_cp932,            // bytes that are not code page 932
    name_not_a_file_name,      // "." or ".."
    name_control_character,    // a control character
    name_forbidden_character,  // a character no file name may hold, `detail`

    // KOL files of an archive. `record` is the record concerned.
    record_unreadable,  // reading `record` of `path` failed; os_error 0: the file got shorter
    record_cut_short,   // the last record holds only `count` of `of` bytes
    no_such_record,     // `path` holds no byte of `record`
    no_store_folder,    // no store folder is set for the KOL file `field`: `count` not stored
    no_race_card,       // no race card dates the horses: `count` records not stored

    // The import run.
    no_archive_folder,             // the settings name no archive folder
    no_work_folder,                // the settings name no work folder
    archive_folder_missing,        // `path`
    work_folder_missing,           // `path`
    same_archive_and_work_folder,  // `path`
    work_folder_unusable,          // `path` cannot be opened to be locked
    work_folder_in_use,            // another import holds the lock on `path`
    work_folder_unlockable,        // locking `path` failed
    work_folder_not_emptied,       // `count` files of `path` stayed: the archive was skipped

    // LZH archives. `path` is the archive; a member's failure names the member in `field`
    // (a refused member name is a name_* code, its base name in `value`). Writing a member's
    // file fails with a code of the host layer, `path` then being that file.
    archive_unopenable,         // opening or reading `path` failed
    not_an_lzh_archive,         // `path` does not begin with an LZH header
    archive_truncated,          // the last member needs `count` bytes more than `path` holds
    archive_damaged,            // no readable header at byte `count` of `path`
    member_not_a_file,          // a folder or a link: not extracted
    member_unsupported_method,  // compressed by the unknown method `detail`
    member_too_long,            // decodes to more bytes than its header says
    member_cut_short,           // decodes to only `count` of its `of` bytes
    member_crc_mismatch,        // its bytes do not match their CRC

    // Archives taken into the archive folder. `path` is the file given.
    name_leaves_archive_folder,  // its name would not be one visible file of the folder
    not_an_lzh_name,             // its name does not end in .lzh or .LZH
    archive_folder_unopenable,   // the archive folder `path` cannot be opened

    // A prediction request, refused before anything runs. `value` is the text concerned.
    race_not_stored,              // no race file `value` in the race cards of the year `field`
    points_out_of_range,          // `value` points: 1 to 18 are listed
    cell_not_editable,            // the index grid's cell `row`, column `count` is not editable
    odds_threshold_not_a_number,  // the odds threshold `value` is not a number (also the filter's)

    // A folder row of the settings as entered. `row` is its row in both folder dialogs
    // (dialog_row), `field` the folder's field name ("work_folder").
    folder_unencodable,            // the character `detail` has no code page 932 code
    folder_too_long,               // `count` bytes once normalised; `of` fit
    folder_ends_inside_character,  // the field would end inside a double-byte character

    // A backtest's options as the user gave them.
    backtest_period_reversed,      // the first date `count` (YYYYMMDD) is after the last, `of`
    backtest_points_out_of_range,  // `count` points; from 1 to `of` are bought

    // Model files. `path` is the file.
    model_file_unparsable,      // not JSON: `detail` says what and `count` at which byte
    model_file_other_version,   // format version `value`, not the one this program reads
    model_file_other_features,  // model `field` lists other features than this program's
    model_file_incomplete,      // `field` is missing or not what it must be

    // Odds files typed for a coming race. `path` is the file, `row` the line (1: the header),
    // `value` the text concerned.
    odds_file_bad_header,      // line 1 is neither horse_no,odds nor horse_no,odds,training
    odds_file_malformed_line,  // `count` fields where the header names `of`
    odds_file_bad_horse_no,    // `value` is not a horse number from 1 to 18
    odds_file_bad_odds,        // `value` is not odds from 1.0 to 9999.9 with at most one decimal
    odds_file_bad_training,    // `value` is not a training grade from 1 to 5
    odds_file_repeated_horse,  // horse number `value` again; its first line is `count`
    odds_file_unknown_horse,   // no runner of the race has the horse number `value`
};

struct Error {
    explicit Error(ErrorCode what) : code(what) {}

    ErrorCode code;
    std::string path;          // the host path (UTF-8) of the file or folder concerned
    int os_error = 0;          // errno when the system refused, else 0
    std::string archive;       // the archive concerned, when there is one
    std::uint64_t record = 0;  // 1-based record number within a file, 0 when none
    int row = -1;              // a row of a table or form, -1 when none
    std::string field;         // the field or part concerned ("horse_id", "kol_sei2.kd2")
    std::string value;         // its text as found, quoted and shown in UTF-8
    std::string detail;        // one more item the wording quotes (a character)
    std::uint64_t count = 0;   // an amount the wording quotes
    std::uint64_t of = 0;      // the whole that `count` is part of

    bool operator==(const Error&) const = default;
};

// An error of the host layer: `code` on `path`, with the errno of the failing call.
Error os_error(ErrorCode code, const std::string& path, int error_number);

}  // namespace pelko
