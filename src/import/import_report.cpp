/*
 * Adds up the per-file counts of an import report and builds the message shown when a run ends:
 * the plain finishing text when nothing failed, otherwise counts of failed archives and rejected
 * records followed by capped error lines.
 */
#include "import/import_report.h"

#include "common/error_text_ja.h"

namespace pelko {
namespace {

template <typename Member>
std::uint64_t sum(const ImportReport& report, Member member) {
    std::uint64_t total = 0;
    for (const auto& archive : report.archives) {
        for (const auto& file : archive.files) total += file.*member;
    }
    return total;
}

}  // namespace

void KolFileReport::add_error(Error error) {
    // Only the first kMaxErrors errors are kept and later ones are only counted, so a file with
    // many bad records stays small.
    if (errors.size() < kMaxErrors) {
        errors.push_back(std::move(error));
    } else {
        ++errors_omitted;
    }
}

void KolFileReport::reject(std::uint64_t record, Error why) {
    // rejected counts every call, even when the error itself ends up only counted as omitted.
    ++rejected;
    why.record = record;
    add_error(std::move(why));
}

std::uint64_t ImportReport::stored() const { return sum(*this, &KolFileReport::stored); }
std::uint64_t ImportReport::written() const { return sum(*this, &KolFileReport::written); }
std::uint64_t ImportReport::rejected() const { return sum(*this, &KolFileReport::rejected); }

std::size_t ImportReport::failed_archives() const {
    std::size_t failed = 0;
    for (const auto& archive : archives) failed += archive.failed() ? 1 : 0;
    return failed;
}

bool ImportReport::ok() const {
    return errors.empty() && failed_archives() == 0 && rejected() == 0;
}

std::string completion_message(const ImportReport& report) {
    std::string text = "データ組み込み終了";
    if (report.ok()) return text;
    // Enough lines to say what failed, few enough for a message box.
    constexpr std::size_t kMaxLines = 12;
    std::vector<std::string> lines;
    std::size_t more = 0;
    // Lines past twelve are only counted, and each file's omitted errors are added to that count:
    // 15 errors plus 3 omitted print 12 lines and "ほか 6 件".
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

}  // namespace pelko
