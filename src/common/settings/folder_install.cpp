#include "common/settings/folder_install.h"

#include "common/host/folders.h"
#include "common/host/host.h"
#include "common/settings/folder_path.h"
#include "common/settings/settings_file.h"

namespace pelko {

FolderTexts default_folder_texts() {
    FolderTexts texts;
    for (const auto& f : kFolderFields) texts[index_of(f.folder)] = f.default_path;
    return texts;
}

std::vector<std::string> create_settings_folders(const Host& host, const SettingsRecord& record) {
    std::vector<std::string> failed;
    for (Folder folder : kFolderCreationOrder) {
        const std::string path = record.folder(folder);
        if (create_folder_levels(host, path) != 0) failed.push_back(path);
    }
    return failed;
}

FolderInstallReport install_folders(const Host& host, const FolderTexts& entered) {
    FolderInstallReport report;
    for (Folder folder : kDialogFolderOrder) {
        FolderEntry entry = check_folder_entry(folder, entered[index_of(folder)]);
        if (entry.problem) {
            report.refused.push_back(std::move(*entry.problem));
        } else {
            report.record.set_folder(folder, *entry.path);
        }
    }
    if (!report.refused.empty()) {
        report.record = SettingsRecord();
        return report;
    }

    if (Result<void> written = write_settings(host, report.record); !written) {
        report.settings_error = written.error();
    }
    report.failed_folders = create_settings_folders(host, report.record);

    // Read back, so the year folders follow what the file really holds.
    if (!report.settings_error) {
        if (auto stored = read_settings(host)) report.record = *stored;
    }
    for (const char* year : {"1999\\", "2000\\", "2001\\"}) {
        const std::string path = report.record.den1_folder() + year;
        if (!make_folder(host.to_host(path))) {
            report.failed_folders.push_back(path);
        }
    }
    return report;
}

}  // namespace pelko
