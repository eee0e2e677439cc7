/*
 * Builds the Japanese texts shown about folder rows and the settings file. Each problem line names
 * the row by its dialog's label. The refusal message joins these lines, then a blank line and a
 * note that nothing was saved.
 */
#include "common/settings/folder_messages.h"

namespace pelko {

std::string folder_problem_text(const FolderProblem& problem, FolderDialog dialog) {
    const std::string row =
        "「" + std::string(folder_label(problem.folder, dialog)) + "」のフォルダ";
    // A fault outside the three cases yields only the row's name.
    switch (problem.fault) {
        case FolderFault::unencodable:
            return row + "に使えない文字「" + problem.character + "」があります．";
        case FolderFault::too_long:
            // The full-width limit is half the byte limit, since each such character takes two
            // bytes: 30 bytes gives 15.
            return row + "は" + std::to_string(problem.bytes) + "バイトあります．" +
                   std::to_string(kFolderFieldLength) + "バイト（全角" +
                   std::to_string(kFolderFieldLength / 2) + "文字）までにしてください．";
        case FolderFault::ends_inside_character:
            return row + "は文字の途中で終わっています．";
    }
    return row;
}

std::string folders_refused_message(std::span<const FolderProblem> problems, FolderDialog dialog) {
    std::string text;
    for (const FolderProblem& problem : problems)
        text += folder_problem_text(problem, dialog) + "\n";
    return text + "\n設定は記憶していません．";
}

std::string settings_not_written_message(std::string_view reason) {
    return "設定を記憶できませんでした．\n" + std::string(reason);
}

std::string folders_not_created_message(std::span<const std::string> paths) {
    std::string text = "次のフォルダを作成できませんでした．";
    for (const std::string& path : paths) text += "\n" + path;
    return text;
}

}  // namespace pelko
