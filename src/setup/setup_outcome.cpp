/*
 * Collects the failures of an installation as Japanese lines, one per failed item, and turns them
 * into the closing message; ok() holds while none has been added.
 */
#include "setup/setup_outcome.h"

#include <algorithm>

#include "common/host/host.h"
#include "common/sjis.h"
#include "wording/japanese_text.h"

namespace pelko {

void SetupOutcome::add_folder_report(const Host& host, const FolderInstallReport& report) {
    // The settings file's path and the error, worded by japanese_text, go into one line.
    if (!report.settings_written) {
        m_failures.push_back("設定ファイル " + host.settings_file().string() +
                             " を書き込めませんでした（" +
                             japanese_text(report.settings_written.error()) + "）");
    }
    for (const Error& folder : report.failed_folders) {
        m_failures.push_back("フォルダ " + folder.value + " を作成できませんでした");
    }
}

void SetupOutcome::add_failed_copy(const CopyStep& step, const std::string& reason) {
    std::string line = step.name + " → " + decode_cp932(step.destination) + "：" + reason;
    // The main program is copied twice; one line says it failed.
    if (std::find(m_failures.begin(), m_failures.end(), line) == m_failures.end()) {
        m_failures.push_back(std::move(line));
    }
}

std::string SetupOutcome::final_message() const {
    if (ok()) return "セットアップが終了しました．";
    std::string text = "セットアップは終了しましたが，次のものは導入できませんでした．\n";
    // Each failure follows the heading and an empty line as "・" plus the line.
    for (const auto& failure : m_failures) text += "\n・" + failure;
    return text;
}

}  // namespace pelko
