/*
 * Keeps the shell's settings and current year in step with the disk. reload_settings rereads the
 * settings file, and change_to_year_folder pads the year to four characters and changes into its
 * folder below the race-card folder, recording failures other than a missing folder.
 */
#include "shell/app_state.h"

#include "common/settings/settings_file.h"
#include "common/sjis.h"

namespace pelko {

namespace {

// The first n characters of a UTF-8 text.
std::string first_characters(std::string_view text, std::size_t n) {
    std::size_t end = 0;
    // Counts characters by skipping UTF-8 continuation bytes, so "２０２４年" with n of 4 gives 12
    // bytes.
    for (std::size_t count = 0; end < text.size() && count < n; ++count) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text.substr(0, end));
}

}  // namespace

void AppState::reload_settings() {
    Result<SettingsRecord> read = read_settings(host);
    if (read) {
        settings = std::move(*read);
        settings_error.reset();
    } else if (settings_absent(read.error())) {
        settings = SettingsRecord();
        settings_error.reset();
    } else {
        settings_error = read.error();
    }
}

Result<void> AppState::enter_current_year_folder() {
    // A year that code page 932 cannot hold is used as typed.
    const std::string year = encode_cp932(current_year).value_or(current_year);
    return host.change_dir(settings.den1_folder() + year + "\\");
}

std::string change_to_year_folder(AppState& state, std::string_view year_box_text) {
    std::string year = first_characters(year_box_text, 4);
    std::size_t characters = 0;
    for (unsigned char c : year) characters += (c & 0xC0) != 0x80;
    // Pads to four characters, e.g. "99" becomes "99  ".
    year.append(4 - characters, ' ');
    state.current_year = year;
    // A year without a folder lists no races; one whose folder cannot be looked at fails.
    const Result<void> entered = state.enter_current_year_folder();
    state.year_folder_error.reset();
    if (!entered && entered.error().code != ErrorCode::folder_missing) {
        state.year_folder_error = entered.error();
    }
    return year;
}

}  // namespace pelko
