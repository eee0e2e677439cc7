#include "prediction/kensyou.h"

#include <cerrno>

#include "common/host/folders.h"
#include "display/grid_clear.h"
#include "display/race_list.h"

namespace pelko {

Kensyou::Kensyou(AppState& app) : m_app(app) {
    m_pipeline.process_events = [this] { pump(); };
}

void Kensyou::load() {
    m_app.reload_settings();
    List1.clear();
    m_app.current_year = "2000";
    (void)m_app.enter_current_year_folder();  // no year folder: no races to list
}

void Kensyou::year_text_changed(std::string text) {
    Text8 = std::move(text);
    List1.clear();
    Command5_enabled = false;
}

void Kensyou::confirm_year() {
    List1.clear();
    Text8 = change_to_year_folder(m_app, Text8);
    File1.clear();
    // A year folder that is missing or cannot be read leaves the file list box empty, by
    // design: the year has no races to choose. Only the missing one has none; the other
    // says why, for the callers that must not take a failure for an empty year.
    race_files_error = m_app.year_folder_error;
    if (!race_files_error) {
        Result<std::vector<std::string>> listed = list_files(m_app.host.current_dir());
        if (listed) {
            File1.items = std::move(*listed);
        } else if (listed.error().os_error != ENOENT) {
            race_files_error = listed.error();
        }
    }
    fill_race_list(File1, List1, Label1);
    Command5_enabled = true;
}

void Kensyou::select_race(int index) {
    if (index < 0 || index >= static_cast<int>(File1.items.size())) return;
    File1.list_index = index;
    Label1 = File1.items[static_cast<std::size_t>(index)];
    if (index < static_cast<int>(List1.items.size())) List1.list_index = index;
}

void Kensyou::predict() {
    run_race();
    if (Check1) reanalyse_by_default();
}

Result<void> Kensyou::predict_with_odds(const OddsSheet& sheet) {
    run_race();
    if (Result<void> written = write_odds(grids.MSFlexGrid3, sheet); !written) return written;
    if (Check1) {
        reanalyse_by_default();
    } else {
        reanalyse();
    }
    return {};
}

Result<void> Kensyou::enter_odds(const OddsSheet& sheet) {
    if (Result<void> written = write_odds(grids.MSFlexGrid3, sheet); !written) return written;
    reanalyse();
    return {};
}

void Kensyou::run_race() {
    clear_all_grids(grids);
    hide_all_grids(grids);
    pump();
    m_app.reload_settings();
    if (File1.list_index >= 0 && File1.list_index < static_cast<int>(File1.items.size())) {
        Label1 = File1.items[static_cast<std::size_t>(File1.list_index)];
    }
    m_pipeline.predict(Label1, m_app.settings, m_app.host, {Label3, Label4, Label5, Label9});
    // Read with the settings of before (or none), the race's files may have been looked for
    // in other folders: the settings file is the one reason to give.
    if (m_app.settings_error) m_pipeline.set.unreadable_files = {*m_app.settings_error};
}

void Kensyou::reanalyse_by_default() {
    // The filter refuses a threshold that is not a number; the re-analysis still runs, as it
    // would after the user pressed both buttons.
    (void)exclude_horses();
    reanalyse();
}

void Kensyou::reanalyse() { m_pipeline.reanalyse(); }

Result<void> Kensyou::exclude_horses() {
    return pelko::exclude_horses(grids.MSFlexGrid3, m_pipeline.set, Text11);
}

}  // namespace pelko
