#pragma once
// The state the main program keeps for its whole run: the host (with the current
// directory), the settings record and the year in use.

#include <optional>
#include <string>
#include <string_view>

#include "common/error.h"
#include "common/host/host.h"
#include "common/settings/settings_record.h"

namespace pelko {

struct AppState {
    Host host;
    SettingsRecord settings;
    // The year whose race-card folder is current: exactly 4 characters, blank-padded.
    std::string current_year = "2000";

    // Why the settings file, there, could not be read the last time; unset once it was.
    std::optional<Error> settings_error{};

    // Re-reads the settings file into `settings`: a missing or empty file gives the blank
    // record. A file that is there but cannot be read leaves `settings` as they were, and
    // says why in settings_error.
    void reload_settings();

    // Why the year's race-card folder, there, could not be made current the last time
    // change_to_year_folder tried; unset when it was, or when it is missing.
    std::optional<Error> year_folder_error{};

    // Makes den1_folder + current_year + "\" the current directory (start-up and the
    // prediction window's load). folder_missing when that folder does not exist.
    Result<void> enter_current_year_folder();
};

// Takes the year box's text as the year (cut or blank-padded to 4 characters), makes its
// race-card folder current and returns the text the year box shows afterwards.
std::string change_to_year_folder(AppState& state, std::string_view year_box_text);

}  // namespace pelko
