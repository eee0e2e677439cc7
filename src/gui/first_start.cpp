/*
 * At start-up with no settings, asks whether to install the default folders, and reports any part
 * of the install that failed.
 */
#include "gui/first_start.h"

#include <filesystem>

#include "common/host/host.h"
#include "common/settings/folder_install.h"
#include "desktop/kiv_message.h"
#include "wording/folder_messages.h"

namespace pelko {

namespace {

bool settings_missing_or_empty(const Host& host) {
    std::error_code error;
    // This overload does not throw: a missing or unreadable file sets `error`, and that counts the
    // same as a zero-byte file.
    const auto size = std::filesystem::file_size(host.settings_file(), error);
    return error || size == 0;
}

}  // namespace

void offer_default_installation(QWidget* parent, const Host& host) {
    if (!settings_missing_or_empty(host)) return;
    if (!ask_kiv(parent, kNoSettingsQuestion)) return;
    const FolderInstallReport report = install_folders(host, default_folder_texts());
    if (report.ok()) return;
    warn_kiv(parent, QString::fromStdString(
                         folder_save_message(report.refused, report.settings_written,
                                             report.failed_folders, FolderDialog::setup)));
}

}  // namespace pelko
