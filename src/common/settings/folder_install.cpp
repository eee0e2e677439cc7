/*
 * Turns the entered folders into a settings record, writes it and creates the folder tree it
 * names. install_folders checks every row first and writes nothing if any row is refused.
 * Otherwise writing the settings, creating the ten folders and creating the three year folders
 * each run whatever failed before, with every failure collected in the report.
 */
#include "common/settings/folder_install.h"

#include "common/host/folders.h"
#include "common/host/host.h"
#include "common/settings/folder_path.h"
#include "common/settings/settings_file.h"
#include "common/sjis.h"

namespace pelko {

FolderTexts default_folder_texts() {
    FolderTexts texts;
    for (const auto& f : kFolderFields) texts[index_of(f.folder)] = f.default_path;
    return texts;
}

namespace {

// The failure to create the settings folder `path` (code page 932), named as shown.
Error folder_not_created(Error why, std::string_view path) {
    // The path is decoded from code page 932, so the error carries it as shown text.
    why.value = decode_cp932(path);
    return why;
}

}  // namespace

std::vector<Error> create_settings_folders(const Host& host, const SettingsRecord& record) {
    std::vector<Error> failed;
    for (Folder folder : kFolderCreationOrder) {
        const std::string path = record.folder(folder);
        if (Result<void> created = create_folder_levels(host, path); !created) {
            Error error = folder_not_created(created.error(), path);
            error.field = folder_field(folder).name;
            failed.push_back(std::move(error));
        }
    }
    return failed;
}

FolderInstallReport install_folders(const Host& host, const FolderTexts& entered) {
    FolderInstallReport report;
    for (Folder folder : kDialogFolderOrder) {
        // Every row is checked, not only those up to the first refusal, so the report lists all
        // refused rows in dialog order.
        FolderEntry entry = check_folder_entry(folder, entered[index_of(folder)]);
        if (!entry.fits) {
            report.refused.push_back(entry.fits.error());
        } else {
            report.record.set_folder(folder, *entry.path);
        }
    }
    if (!report.refused.empty()) {
        // The partly filled record is discarded, so a refused step returns an empty record.
        report.record = SettingsRecord();
        return report;
    }

    report.settings_written = write_settings(host, report.record);
    report.failed_folders = create_settings_folders(host, report.record);

    // Read back, so the year folders follow what the file really holds.
    if (report.settings_written) {
        // When reading back fails, the record built from the entries is kept.
        if (auto stored = read_settings(host)) report.record = *stored;
    }
    for (const char* year : {"1999\\", "2000\\", "2001\\"}) {
        const std::string path = report.record.den1_folder() + year;
        if (Result<bool> made = make_folder(host.to_host(path)); !made) {
            report.failed_folders.push_back(folder_not_created(made.error(), path));
        }
    }
    return report;
}

}  // namespace pelko
