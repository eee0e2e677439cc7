/*
 * Builds the one-line Japanese message for an Error. what_failed gives the phrase for the error
 * code. japanese_text then appends the archive, path and record, joined by spaces after a
 * full-width colon. Last, system_reason adds the errno reason in full-width parentheses.
 */
#include "common/error_text_ja.h"

#include <cerrno>

namespace pelko {
namespace {

std::string what_failed(ErrorCode code) {
    switch (code) {
        case ErrorCode::cannot_read:
            return "ファイルを読めませんでした";
        case ErrorCode::cannot_create:
            return "一時ファイルを作れませんでした";
        case ErrorCode::cannot_write:
            return "ファイルに書き込めませんでした";
        case ErrorCode::cannot_close:
            return "ファイルを閉じられませんでした";
        case ErrorCode::cannot_replace:
            return "ファイルを置き換えられませんでした";
        case ErrorCode::cannot_make_folder:
            return "フォルダを作れませんでした";
        case ErrorCode::cannot_sync:
            return "ディスクへの書き出しに失敗しました";
        case ErrorCode::bad_record_length:
            return "レコードの長さが違います";
    }
    // Codes the switch does not name, such as cannot_list_folder or cannot_delete, fall through to
    // this generic phrase.
    return "失敗しました";
}

// The reasons a user can act on; the others by their number.
std::string system_reason(int error_number) {
    switch (error_number) {
        case ENOENT:
            return "ファイルまたはフォルダがありません";
        case EACCES:
        case EPERM:
            return "アクセスが許可されていません";
        case ENOSPC:
        case EDQUOT:
            return "ディスクに空きがありません";
        case EROFS:
            return "読み取り専用です";
        case EEXIST:
            return "同じ名前のものがあります";
        case ENOTDIR:
            return "フォルダではありません";
        case EISDIR:
            return "フォルダです";
        case ENAMETOOLONG:
            return "名前が長すぎます";
        case EIO:
            return "入出力エラーです";
        default:
            return "エラー番号 " + std::to_string(error_number);
    }
}

}  // namespace

std::string japanese_text(const Error& error) {
    std::string text = what_failed(error.code);
    std::string where = error.archive;
    // A part gets a leading space only when something precedes it. So an Error with only a path
    // gives "path", and one with archive "a.dat" and path "x" gives "a.dat x".
    if (!error.path.empty()) where += (where.empty() ? "" : " ") + error.path;
    // Record 0 means no record, so a record number appears only when nonzero; archive "a" with
    // record 3 gives "a レコード3".
    if (error.record != 0) {
        where +=
            (where.empty() ? "" : " ") + std::string("レコード") + std::to_string(error.record);
    }
    // The colon is left out when there is no location, and the reason is left out when os_error is
    // 0, so a bare code gives just the phrase.
    if (!where.empty()) text += "：" + where;
    if (error.os_error != 0) text += "（" + system_reason(error.os_error) + "）";
    return text;
}

}  // namespace pelko
