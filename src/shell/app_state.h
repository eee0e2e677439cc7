#pragma once
// The state the main program keeps for its whole run: the host (with the current
// directory), the settings record and the year in use.

#include <string>
#include <string_view>

#include "common/host/host.h"
#include "common/settings/settings_record.h"

namespace pelko {

struct AppState {
    Host host;
    SettingsRecord settings;
    // The year whose race-card folder is current: exactly 4 characters, blank-padded.
    std::string current_year = "2000";

    // Re-reads the settings file into `settings`.
    void reload_settings();

    // Makes den1_folder + current_year + "\" the current directory (start-up and the
    // prediction window's load). folder_missing when that folder does not exist.
    Result<void> enter_current_year_folder();
};

// Takes the year box's text as the year (cut or blank-padded to 4 characters), makes its
// race-card folder current and returns the text the year box shows afterwards.
std::string change_to_year_folder(AppState& state, std::string_view year_box_text);

}  // namespace pelko
