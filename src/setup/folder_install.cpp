/*
 * Carries out the folder step of setup: fills a settings record from the ten paths, writes it to
 * the settings file, creates every folder level in kFolderCreationOrder, then makes the year
 * folders below the race-card folder. Failures go into the report instead of stopping the run, and
 * the record is read back from the file before the year folders are made.
 */
#include "setup/folder_install.h"

#include <system_error>

#include "common/folder_path.h"
#include "common/host/folders.h"
#include "common/host/host.h"
#include "common/host/record_file.h"

namespace pelko {

FolderInstallReport install_folders(const Host& host,
                                    const std::array<std::string, kFolderRowCount>& paths) {
    FolderInstallReport report;
    // paths[i] belongs to kFolderRows[i], so the paths must come in row order.
    for (std::size_t i = 0; i < kFolderRows.size(); ++i) {
        report.record.set_folder(kFolderRows[i].field, paths[i]);
    }

    // The Windows folder always exists on Windows; here it may still have to be made.
    const auto settings_file = host.settings_file();
    std::error_code ec;
    std::filesystem::create_directories(settings_file.parent_path(), ec);
    report.settings_error =
        write_record(settings_file, type_kivini::length, 1, report.record.bytes());

    for (kiv_field field : kFolderCreationOrder) {
        const std::string path = report.record.folder(field);
        // A nonzero result means some level could not be made.
        if (create_folder_levels(host, path) != 0) report.failed_folders.push_back(path);
    }

    // Read back, so the year folders follow what the file really holds.
    if (report.settings_error.empty()) {
        if (const auto stored = read_record(settings_file, type_kivini::length, 1)) {
            report.record = type_kivini::from_bytes(*stored);
        }
    }
    for (const char* year : {"1999\\", "2000\\", "2001\\"}) {
        const std::string path = report.record.folder(kiv_field::den1_folder) + year;
        if (make_folder(host.to_host(path)) == MakeFolder::failed) {
            report.failed_folders.push_back(path);
        }
    }
    return report;
}

}  // namespace pelko
