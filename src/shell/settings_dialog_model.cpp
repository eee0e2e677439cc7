/*
 * Keeps the dialog's ten boxes in step with the program's settings record, which it changes
 * through a reference. Box i always pairs with kDialogFolderOrder[i]. load reads the stored
 * fields, or writes first-run defaults when the file is empty. restore_defaults only refills the
 * boxes. save normalises every box, refuses the whole save if any row does not fit, and otherwise
 * writes the record and creates the folders.
 */
#include "shell/settings_dialog_model.h"

#include "common/fixed_field.h"
#include "common/settings/folder_entry.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "common/sjis.h"

namespace pelko {

SettingsDialogModel::SettingsDialogModel(const Host& host, SettingsRecord& settings)
    : m_host(host), m_settings(settings) {}

std::optional<std::size_t> SettingsDialogSave::refused_row() const {
    if (refused.empty()) return std::nullopt;
    // save fills refused in row order, so its first entry is the topmost row that does not fit.
    return static_cast<std::size_t>(refused.front().row);
}

SettingsDialogLoad SettingsDialogModel::load() {
    SettingsDialogLoad result;
    if (!settings_file_is_empty(m_host)) {
        m_settings = load_settings(m_host);
        for (std::size_t row = 0; row < kDialogFolderOrder.size(); ++row) {
            // Trimmed: text typed at the end would otherwise land after invisible blanks.
            boxes[row] = decode_cp932(trim_blanks(m_settings.field(kDialogFolderOrder[row])));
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
    // Written at once, so the next load finds a non-empty file and reads these defaults back from
    // it.
    result.defaults_saved = write_settings(m_host, m_settings);
    result.defaults_written = result.defaults_saved.ok();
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
    for (std::size_t row = 0; row < kDialogFolderOrder.size(); ++row) {
        // Every row is checked even after one is refused, so refused lists all rows that do not
        // fit; a row that yields a path has its box replaced by the normalised text.
        FolderEntry entry = read_folder_entry(kDialogFolderOrder[row], boxes[row]);
        if (entry.path) {
            boxes[row] = decode_cp932(*entry.path);
            paths[row] = std::move(*entry.path);
        }
        if (!entry.fits) result.refused.push_back(entry.fits.error());
    }
    // Nothing reaches m_settings until every row fits, so a refused save leaves the record as it
    // was.
    if (!result.refused.empty()) return result;

    for (std::size_t row = 0; row < kDialogFolderOrder.size(); ++row) {
        m_settings.set_folder(kDialogFolderOrder[row], paths[row]);
    }
    result.settings_written = write_settings(m_host, m_settings);
    result.failed_folders = create_settings_folders(m_host, m_settings);
    return result;
}

}  // namespace pelko
