/*
 * Builds the text of Pelko's import message boxes from an ImportReport or an IntakeReport.
 * completion_message collects one line per error in a fixed order: the run's own errors, then each
 * archive's errors, then the errors of each file inside that archive. It keeps at most kMaxLines
 * of them and adds everything else to a closing "ほか n 件" count. refusal_lines writes one line per
 * refused file.
 */
#include "wording/import_messages.h"

#include <vector>

#include "wording/japanese_text.h"

namespace pelko {

std::string completion_message(const ImportReport& report) {
    std::string text = "データ組み込み終了";
    if (report.ok()) return text;
    // Enough lines to say what failed, few enough for a message box.
    constexpr std::size_t kMaxLines = 12;
    std::vector<std::string> lines;
    std::size_t more = 0;
    // Lines past kMaxLines are only counted: 15 errors give 12 lines and more = 3, added to any
    // omitted counts.
    const auto line = [&](std::string s) {
        if (lines.size() < kMaxLines) {
            lines.push_back(std::move(s));
        } else {
            ++more;
        }
    };
    for (const Error& error : report.errors) line(japanese_text(error));
    for (const auto& archive : report.archives) {
        for (const Error& error : archive.errors) line(archive.name + "：" + japanese_text(error));
        for (const auto& file : archive.files) {
            for (const Error& error : file.errors) {
                line(archive.name + " " + file.name + " " + japanese_text(error));
            }
            // A file's errors_omitted never become lines; they go straight into the trailing
            // count.
            more += file.errors_omitted;
        }
    }
    text += "（失敗あり）\n";  // (with failures)
    text += "失敗したアーカイブ: " + std::to_string(report.failed_archives()) + "\n";
    text += "格納できなかったレコード: " + std::to_string(report.rejected()) + "\n";
    for (const auto& l : lines) text += l + "\n";
    if (more > 0) text += "ほか " + std::to_string(more) + " 件\n";  // and n more
    return text;
}

std::string refusal_lines(const IntakeReport& report) {
    std::string text;
    for (const auto& refusal : report.refused) {
        // A reason that names the file already is not prefixed with it again.
        const std::string reason = japanese_text(refusal.reason);
        // Checks the Japanese sentence for the file name, so a reason that quotes the path gets no
        // "name：" prefix.
        if (reason.find(refusal.name) == std::string::npos) text += refusal.name + "：";
        text += reason + "\n";
    }
    return text;
}

}  // namespace pelko
