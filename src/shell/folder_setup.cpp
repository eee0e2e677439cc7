/*
 * Turns the entered folder texts into a settings record and a folder tree. Each text is normalised
 * and checked in dialog row order, and the first one that does not fit stops everything before
 * anything is written. Otherwise the record is written, every folder's levels are made in creation
 * order, and three year folders go below the race-card folder.
 */
#include "shell/folder_setup.h"

#include "common/folder_path.h"
#include "common/host/folders.h"
#include "common/host/host.h"
#include "shell/settings_file.h"

namespace pelko {

FolderTexts default_folder_texts() {
    FolderTexts texts;
    for (const auto& f : kFolderFields) texts[static_cast<std::size_t>(f.folder)] = f.default_path;
    return texts;
}

FolderSetupReport install_folders(const Host& host, FolderTexts entered) {
    FolderSetupReport report;
    SettingsRecord record;
    record.zero_reserved();
    for (Folder folder : kDialogFolderOrder) {
        std::string& text = entered[static_cast<std::size_t>(folder)];
        text = normalise_folder(text);
        if (auto problem = folder_field_problem(text, kFolderFieldLength); !problem.empty()) {
            report.refused = RefusedFolder{folder, std::move(problem)};
            return report;
        }
        record.set_folder(folder, text);
    }
    // A failed write is only recorded here; the folders below are still created from the record in
    // memory.
    report.settings_error = write_settings(host, record);

    for (Folder folder : kFolderCreationOrder) {
        const std::string path = record.folder(folder);
        if (create_folder_levels(host, path) != 0) report.failed_folders.push_back(path);
    }
    // Read back, so the year folders follow what the file really holds.
    const SettingsRecord stored = report.settings_error.empty() ? load_settings(host) : record;
    for (const char* year : {"1999\\", "2000\\", "2001\\"}) {
        const std::string path = stored.den1_folder() + year;
        // Only MakeFolder::failed counts, so a year folder that already exists is not reported.
        if (make_folder(host.to_host(path)) == MakeFolder::failed) report.failed_folders.push_back(path);
    }
    return report;
}

}  // namespace pelko
