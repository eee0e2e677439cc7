#include "shell/settings_dialog_model.h"

#include "common/error_text_ja.h"
#include "common/settings/folder_entry.h"
#include "common/settings/folder_install.h"
#include "common/settings/folder_messages.h"
#include "common/settings/settings_file.h"
#include "common/sjis.h"

namespace pelko {

SettingsDialogModel::SettingsDialogModel(const Host& host, SettingsRecord& settings)
    : m_host(host), m_settings(settings) {}

SettingsDialogLoad SettingsDialogModel::load() {
    SettingsDialogLoad result;
    if (!settings_file_is_empty(m_host)) {
        m_settings = load_settings(m_host);
        for (std::size_t row = 0; row < kDialogFolderOrder.size(); ++row) {
            boxes[row] = decode_cp932(m_settings.field(kDialogFolderOrder[row]));
        }
        return result;
    }
    // The reserved bytes stay as they are in memory.
    for (std::size_t row = 0; row < kDialogFolderOrder.size(); ++row) {
        const Folder folder = kDialogFolderOrder[row];
        std::string_view path = folder_field(folder).default_path;
        // The first-run help folder lacks its final "\"; nothing joins a name to it.
        if (folder == Folder::help_folder) path.remove_suffix(1);
        boxes[row] = std::string(path);
        m_settings.set_folder(folder, path);
    }
    if (Result<void> written = write_settings(m_host, m_settings); !written) {
        result.message = settings_not_written_message(japanese_text(written.error()));
        return result;
    }
    result.defaults_written = true;
    return result;
}

void SettingsDialogModel::restore_defaults() {
    for (std::size_t row = 0; row < kDialogFolderOrder.size(); ++row) {
        boxes[row] = std::string(folder_field(kDialogFolderOrder[row]).default_path);
    }
}

SettingsDialogSave SettingsDialogModel::save() {
    SettingsDialogSave result;
    std::array<std::string, kFolderCount> paths;
    std::vector<FolderProblem> problems;
    for (std::size_t row = 0; row < kDialogFolderOrder.size(); ++row) {
        FolderEntry entry = read_folder_entry(kDialogFolderOrder[row], boxes[row]);
        if (entry.path) {
            boxes[row] = decode_cp932(*entry.path);
            paths[row] = std::move(*entry.path);
        }
        if (entry.problem) {
            if (!result.refused_row) result.refused_row = row;
            problems.push_back(std::move(*entry.problem));
        }
    }
    if (!problems.empty()) {
        result.message = folders_refused_message(problems, FolderDialog::settings);
        return result;
    }

    for (std::size_t row = 0; row < kDialogFolderOrder.size(); ++row) {
        m_settings.set_folder(kDialogFolderOrder[row], paths[row]);
    }
    if (Result<void> written = write_settings(m_host, m_settings); !written) {
        result.message = settings_not_written_message(japanese_text(written.error()));
    } else {
        result.written = true;
    }

    for (const std::string& path : create_settings_folders(m_host, m_settings)) {
        result.failed_folders.push_back(decode_cp932(path));
    }
    if (!result.failed_folders.empty()) {
        if (!result.message.empty()) result.message += "\n\n";
        result.message += folders_not_created_message(result.failed_folders);
    }
    return result;
}

}  // namespace pelko
