#include "shell/settings_dialog_model.h"

#include "common/folder_path.h"
#include "common/sjis.h"
#include "shell/settings_file.h"

namespace pelko {

namespace {

// The first-run help folder lacks its final "\"; nothing joins a name to it.
constexpr std::string_view kFirstRunHelpFolder = "C:\\Pelko\\Help";

std::string quoted_label(const SettingsDialogRow& row) {
    return "「" + std::string(row.label) + "」";
}

std::string not_saved_message(const std::string& reason) {
    return reason + "\n設定は記憶していません．";
}

}  // namespace

SettingsDialogModel::SettingsDialogModel(const Host& host, SettingsRecord& settings)
    : m_host(host), m_settings(settings) {}

SettingsDialogLoad SettingsDialogModel::load() {
    SettingsDialogLoad result;
    if (!settings_file_is_empty(m_host)) {
        m_settings = load_settings(m_host);
        for (std::size_t i = 0; i < kSettingsDialogRows.size(); ++i) {
            boxes[i] = decode_cp932(m_settings.field(kSettingsDialogRows[i].folder));
        }
        return result;
    }
    // The reserved bytes stay as they are in memory.
    for (std::size_t i = 0; i < kSettingsDialogRows.size(); ++i) {
        const Folder folder = kSettingsDialogRows[i].folder;
        const std::string_view path =
            folder == Folder::help_folder ? kFirstRunHelpFolder : folder_field(folder).default_path;
        boxes[i] = std::string(path);
        m_settings.set_folder(folder, path);
    }
    if (std::string error = write_settings(m_host, m_settings); !error.empty()) {
        result.message = "設定を記憶できませんでした．\n" + error;
        return result;
    }
    result.defaults_written = true;
    return result;
}

void SettingsDialogModel::restore_defaults() {
    for (std::size_t i = 0; i < kSettingsDialogRows.size(); ++i) {
        boxes[i] = std::string(folder_field(kSettingsDialogRows[i].folder).default_path);
    }
}

SettingsDialogSave SettingsDialogModel::save() {
    SettingsDialogSave result;
    std::array<std::string, kSettingsDialogRowCount> encoded;
    for (std::size_t i = 0; i < kSettingsDialogRows.size(); ++i) {
        const std::optional<std::string> bytes = encode_cp932(boxes[i]);
        if (!bytes) {
            if (!result.refused_row) {
                result.refused_row = i;
                result.message =
                    not_saved_message(quoted_label(kSettingsDialogRows[i]) +
                                      "のフォルダに，シフトJISで書けない文字があります．");
            }
            continue;
        }
        encoded[i] = normalise_folder(*bytes);
        boxes[i] = decode_cp932(encoded[i]);
    }
    if (result.refused_row) return result;

    // A path cut at the field's width would name another folder: refuse rather than cut.
    for (std::size_t i = 0; i < kSettingsDialogRows.size(); ++i) {
        if (folder_field_problem(encoded[i], kFolderFieldLength).empty()) continue;
        result.refused_row = i;
        result.message =
            not_saved_message(quoted_label(kSettingsDialogRows[i]) + "のフォルダが長すぎます（" +
                              std::to_string(encoded[i].size()) + "バイト）．\n記憶できるのは" +
                              std::to_string(kFolderFieldLength) + "バイトまでです．");
        return result;
    }

    for (std::size_t i = 0; i < kSettingsDialogRows.size(); ++i) {
        m_settings.set_folder(kSettingsDialogRows[i].folder, encoded[i]);
    }
    if (std::string error = write_settings(m_host, m_settings); !error.empty()) {
        result.message = "設定を記憶できませんでした．\n" + error;
    } else {
        result.written = true;
    }

    for (Folder folder : kFolderCreationOrder) {
        const std::string path = m_settings.folder(folder);
        if (create_folder_levels(m_host, path) != 0) {
            result.failed_folders.push_back(decode_cp932(path));
        }
    }
    if (!result.failed_folders.empty()) {
        if (!result.message.empty()) result.message += "\n\n";
        result.message += "次のフォルダを作成できませんでした．";
        for (const std::string& path : result.failed_folders) result.message += "\n" + path;
    }
    return result;
}

}  // namespace pelko
