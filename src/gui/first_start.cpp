#include "gui/first_start.h"

#include <filesystem>
#include <string>
#include <vector>

#include "common/error_text_ja.h"
#include "common/host/host.h"
#include "common/settings/folder_install.h"
#include "common/settings/folder_messages.h"
#include "common/sjis.h"
#include "gui/kiv_message.h"

namespace pelko {

namespace {

bool settings_missing_or_empty(const Host& host) {
    std::error_code error;
    const auto size = std::filesystem::file_size(host.settings_file(), error);
    return error || size == 0;
}

// What went wrong, in the words the settings dialog and the setup program use.
std::string failure_message(const FolderInstallReport& report) {
    if (!report.refused.empty())
        return folders_refused_message(report.refused, FolderDialog::setup);
    std::string message;
    if (report.settings_error) {
        message = settings_not_written_message(japanese_text(*report.settings_error));
    }
    std::vector<std::string> failed;
    for (const std::string& folder : report.failed_folders) failed.push_back(decode_cp932(folder));
    if (!failed.empty()) {
        if (!message.empty()) message += "\n\n";
        message += folders_not_created_message(failed);
    }
    return message;
}

}  // namespace

void offer_default_installation(QWidget* parent, const Host& host) {
    if (!settings_missing_or_empty(host)) return;
    if (!ask_kiv(parent, kNoSettingsQuestion)) return;
    const FolderInstallReport report = install_folders(host, default_folder_texts());
    if (!report.ok()) warn_kiv(parent, QString::fromStdString(failure_message(report)));
}

}  // namespace pelko
