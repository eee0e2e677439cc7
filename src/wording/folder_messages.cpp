/*
 * Words the outcome of a folder save in Japanese; the sentence for each Error comes from
 * japanese_text. folder_save_message chooses among the three builders: refused rows alone make up
 * the message, and otherwise the unwritten settings file and the uncreated folders are joined by a
 * blank line.
 */
#include "wording/folder_messages.h"

#include "wording/japanese_text.h"

namespace pelko {

std::string folders_refused_message(std::span<const Error> refusals, FolderDialog dialog) {
    std::string text;
    for (const Error& refusal : refusals) text += japanese_text(refusal, dialog) + "\n";
    return text + "\n設定は記憶していません．";
}

std::string settings_not_written_message(const Error& why) {
    return "設定を記憶できませんでした．\n" + japanese_text(why);
}

std::string folders_not_created_message(std::span<const Error> failures) {
    std::string text = "次のフォルダを作成できませんでした．";
    // Each failed folder is listed by its value alone, not by a japanese_text sentence.
    for (const Error& failure : failures) text += "\n" + failure.value;
    return text;
}

std::string folder_save_message(std::span<const Error> refused,
                                const Result<void>& settings_written,
                                std::span<const Error> failed_folders, FolderDialog dialog) {
    // Refused rows win even when the settings write or folder creation also failed, so those
    // outcomes go unmentioned.
    if (!refused.empty()) return folders_refused_message(refused, dialog);
    std::string text;
    if (!settings_written) text = settings_not_written_message(settings_written.error());
    if (!failed_folders.empty()) {
        if (!text.empty()) text += "\n\n";
        text += folders_not_created_message(failed_folders);
    }
    return text;
}

}  // namespace pelko
