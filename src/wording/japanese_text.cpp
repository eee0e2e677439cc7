/*
 * Turns an Error into one Japanese line for the desktop programs. japanese_text adds a record
 * prefix when the error belongs to a record. It then takes the sentence chosen by the error code,
 * filled from the path, field, value, detail, row and counts that code uses, and appends the
 * system's reason when os_error is set. Folder rows are named by the labels of the given dialog,
 * the settings dialog by default.
 */
#include "wording/japanese_text.h"

#include <cerrno>

namespace pelko {
namespace {

// Shared tail of the two codes that skip records: n = 4 gives "4 件を格納しませんでした".
std::string not_stored(std::uint64_t n) { return std::to_string(n) + " 件を格納しませんでした"; }

// The settings row `row` names, as `dialog` labels it.
std::string folder_row(int row, FolderDialog dialog) {
    // Row is tested for negative before the size_t cast, which would turn -1 into a huge index; a
    // row outside kDialogFolderOrder gets an empty label, so the text still reads 「」のフォルダ.
    const std::string_view label = row >= 0 && std::size_t(row) < kDialogFolderOrder.size()
                                       ? folder_label(kDialogFolderOrder[std::size_t(row)], dialog)
                                       : std::string_view();
    return "「" + std::string(label) + "」のフォルダ";
}

// "オッズファイルの3行目", where a line of an odds file is refused.
std::string japanese_odds_line(const Error& e) {
    // e.row is the line number as counted in the odds file, printed as is: row 3 gives
    // オッズファイルの3行目.
    return "オッズファイルの" + std::to_string(e.row) + "行目";
}

std::string sentence(const Error& e, FolderDialog dialog) {
    // Built for every code, though only the name_ cases use it: field, a space, then value.
    const std::string named = e.field + " " + e.value;
    // Each case reads only the Error fields its wording needs; what the others hold does not show.
    switch (e.code) {
        case ErrorCode::cannot_read:
            return "ファイルを読めませんでした：" + e.path;
        case ErrorCode::cannot_create:
            return "一時ファイルを作れませんでした：" + e.path;
        case ErrorCode::cannot_write:
            return "ファイルに書き込めませんでした：" + e.path;
        case ErrorCode::cannot_close:
            return "ファイルを閉じられませんでした：" + e.path;
        case ErrorCode::cannot_replace:
            return "ファイルを置き換えられませんでした：" + e.path;
        case ErrorCode::cannot_make_folder:
            return "フォルダを作れませんでした：" + e.path;
        case ErrorCode::cannot_sync:
            return "ディスクへの書き出しに失敗しました：" + e.path;
        case ErrorCode::bad_record_length:
            return "レコードの長さが違います：" + e.path;
        case ErrorCode::not_a_file:
            return "ファイルではありません：" + e.path;
        case ErrorCode::folder_missing:
            return "フォルダがありません：" + e.path;
        case ErrorCode::cannot_list_folder:
            return "フォルダの中を読めませんでした：" + e.path;
        case ErrorCode::cannot_render_image:
            return "画像を作れませんでした";
        case ErrorCode::cannot_delete:
            // count is the number of files left undeleted: count 2 gives ファイル 2 個.
            return "ファイル " + std::to_string(e.count) + " 個を削除できませんでした：" + e.path;
        case ErrorCode::name_not_cp932:
            return named + " はシフトJISの文字列ではありません";
        case ErrorCode::name_not_a_file_name:
            return named + " はファイル名になりません";
        case ErrorCode::name_control_character:
            return named + " に制御文字があります";
        case ErrorCode::name_forbidden_character:
            return named + " にファイル名に使えない文字 \"" + e.detail + "\" があります";
        case ErrorCode::record_unreadable:
            // With os_error 0 the file ended before the record, so the short-file note is added;
            // with an os_error the system reason is appended later by japanese_text instead.
            return "レコード" + std::to_string(e.record) + "を読めませんでした：" + e.path +
                   (e.os_error == 0 ? "（途中でファイルが短くなりました）" : "");
        case ErrorCode::no_such_record:
            return "レコード" + std::to_string(e.record) + "がありません：" + e.path;
        case ErrorCode::record_cut_short:
            // of is the expected byte count and count the bytes found: of 100, count 60 reads
            // 100バイト中60バイト.
            return "ファイルの終わりで切れています（" + std::to_string(e.of) + "バイト中" +
                   std::to_string(e.count) + "バイト）";
        case ErrorCode::no_store_folder:
            return e.field + " の格納フォルダが設定されていません：" + not_stored(e.count);
        case ErrorCode::no_race_card:
            return e.field + " に出馬表がなく，馬の日付が決まりません：" + not_stored(e.count);
        case ErrorCode::no_archive_folder:
            return "アーカイブフォルダが設定されていません";
        case ErrorCode::no_work_folder:
            return "作業フォルダが設定されていません";
        case ErrorCode::archive_folder_missing:
            return "アーカイブフォルダがありません：" + e.path;
        case ErrorCode::work_folder_missing:
            return "作業フォルダがありません：" + e.path;
        case ErrorCode::same_archive_and_work_folder:
            return "アーカイブフォルダと作業フォルダが同じです：" + e.path;
        case ErrorCode::work_folder_unusable:
            return "作業フォルダを使えません：" + e.path;
        case ErrorCode::work_folder_in_use:
            return "ほかのデータ組み込みが作業フォルダを使っています：" + e.path;
        case ErrorCode::work_folder_unlockable:
            return "作業フォルダをロックできません：" + e.path;
        case ErrorCode::work_folder_not_emptied:
            return "作業フォルダのファイル " + std::to_string(e.count) +
                   " 個を削除できず，アーカイブを組み込みませんでした：" + e.path;
        case ErrorCode::archive_unopenable:
            return "アーカイブを開けませんでした：" + e.path;
        case ErrorCode::not_an_lzh_archive:
            return "LZHアーカイブではありません：" + e.path;
        case ErrorCode::archive_truncated:
            // count here is how many bytes the last member lacks, not a position.
            return "アーカイブが途中で切れています（最後のメンバーに " + std::to_string(e.count) +
                   " バイト足りません）：" + e.path;
        case ErrorCode::archive_damaged:
            // count here is the offset of the header that could not be read.
            return "アーカイブが壊れているか途中で切れています（" + std::to_string(e.count) +
                   " バイト目のヘッダーを読めません）：" + e.path;
        case ErrorCode::member_not_a_file:
            return e.field + " はフォルダかリンクなので展開しませんでした";
        case ErrorCode::member_unsupported_method:
            return e.field + " の圧縮方式 " + e.detail + " は展開できません";
        case ErrorCode::member_too_long:
            return e.field + " のデータが壊れています（ヘッダーの長さより長くなりました）";
        case ErrorCode::member_cut_short:
            return e.field + " のデータが壊れているか途中で切れています（" + std::to_string(e.of) +
                   "バイト中" + std::to_string(e.count) + "バイト）";
        case ErrorCode::member_crc_mismatch:
            return e.field + " のデータが壊れています（CRCが合いません）";
        case ErrorCode::name_leaves_archive_folder:
            return "アーカイブフォルダのファイル名になりません";
        case ErrorCode::not_an_lzh_name:
            return "アーカイブではありません（名前が .lzh か .LZH で終わりません）";
        case ErrorCode::archive_folder_unopenable:
            return "アーカイブフォルダを開けませんでした：" + e.path;
        case ErrorCode::model_file_unparsable:
            return "モデルファイルを読めません（" + std::to_string(e.count) + " バイト目：" +
                   e.detail + "）：" + e.path;
        case ErrorCode::model_file_other_version:
            return "モデルファイルの形式 " + e.value + " は読めません：" + e.path;
        case ErrorCode::model_file_other_features:
            return "モデルファイルの " + e.field + " の特徴量がこのプログラムと違います：" + e.path;
        case ErrorCode::model_file_incomplete:
            return "モデルファイルの " + e.field + " がないか不正です：" + e.path;
        case ErrorCode::odds_file_bad_header:
            // The odds-file cases all start with japanese_odds_line, quote the offending text from
            // value and end with the path.
            return japanese_odds_line(e) +
                   "は horse_no,odds か horse_no,odds,training にしてください（「" + e.value +
                   "」）：" + e.path;
        case ErrorCode::odds_file_malformed_line:
            // count is the number of fields found on the line and of is the number the header
            // calls for.
            return japanese_odds_line(e) + "は項目が" + std::to_string(e.count) +
                   "個あります．見出しのとおり" + std::to_string(e.of) + "個にしてください：" +
                   e.path;
        case ErrorCode::odds_file_bad_horse_no:
            return japanese_odds_line(e) + "の馬番「" + e.value +
                   "」は1から18までの数にしてください：" + e.path;
        case ErrorCode::odds_file_bad_odds:
            return japanese_odds_line(e) + "のオッズ「" + e.value +
                   "」は1.0から9999.9まで（小数は1桁まで）の数にしてください：" + e.path;
        case ErrorCode::odds_file_bad_training:
            return japanese_odds_line(e) + "の調教「" + e.value +
                   "」は1から5までの数か空欄にしてください：" + e.path;
        case ErrorCode::odds_file_repeated_horse:
            // count here is the earlier line that already holds the same horse number.
            return japanese_odds_line(e) + "の馬番 " + e.value + " は" + std::to_string(e.count) +
                   "行目にもあります：" + e.path;
        case ErrorCode::odds_file_unknown_horse:
            return japanese_odds_line(e) + "の馬番 " + e.value + " の馬はこのレースにいません：" +
                   e.path;
        case ErrorCode::race_not_stored:
            return e.field + "年のレースに " + e.value + " はありません";
        case ErrorCode::points_out_of_range:
            return "予想点数は1から18までです：" + e.value;
        case ErrorCode::cell_not_editable:
            // e.row and e.count give the cell's row and column, in that order.
            return "指数の " + std::to_string(e.row) + "行" + std::to_string(e.count) +
                   "列は入力できません";
        case ErrorCode::odds_threshold_not_a_number:
            return "オッズには数値を入力してください．";
        case ErrorCode::folder_unencodable:
            return folder_row(e.row, dialog) + "に使えない文字「" + e.detail + "」があります．";
        case ErrorCode::folder_too_long:
            // of is the byte limit, and of / 2 the full-width character count by integer division:
            // of 40 gives 全角20文字.
            return folder_row(e.row, dialog) + "は" + std::to_string(e.count) + "バイトあります．" +
                   std::to_string(e.of) + "バイト（全角" + std::to_string(e.of / 2) +
                   "文字）までにしてください．";
        case ErrorCode::folder_ends_inside_character:
            return folder_row(e.row, dialog) + "は文字の途中で終わっています．";
        case ErrorCode::backtest_period_reversed:
            return "期間の終わりを始まりより後にしてください．";
        case ErrorCode::backtest_points_out_of_range:
            return "点数は1から" + std::to_string(e.of) + "までにしてください．";
    }
    // Reached only for a code outside the listed cases, since every case returns.
    return "失敗しました";
}

// The reasons a user can act on; the others by their number.
std::string system_reason(int error_number) {
    // EACCES and EPERM share one wording, as do ENOSPC and EDQUOT; any other value is shown as its
    // number.
    switch (error_number) {
        case ENOENT:
            return "ファイルまたはフォルダがありません";
        case EACCES:
        case EPERM:
            return "アクセスが許可されていません";
        case ENOSPC:
        case EDQUOT:
            return "ディスクに空きがありません";
        case EFBIG:
            return "ファイルが大きすぎます";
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
        case ENOMEM:
            return "メモリが足りません";
        default:
            return "エラー番号 " + std::to_string(error_number);
    }
}

}  // namespace

// Using the settings dialog's labels only matters for the folder_ codes, the only ones that read
// the dialog.
std::string japanese_text(const Error& error) {
    return japanese_text(error, FolderDialog::settings);
}

std::string japanese_text(const Error& error, FolderDialog dialog) {
    std::string text;
    // A record of a KOL file: the report lists the file's failures under its name.
    if (error.record != 0 && error.code != ErrorCode::record_unreadable &&
        error.code != ErrorCode::no_such_record) {
        text = "レコード" + std::to_string(error.record) + "：";
    }
    text += sentence(error, dialog);
    // Any nonzero os_error adds the reason in full-width brackets: EROFS gives （読み取り専用です）.
    if (error.os_error != 0) text += "（" + system_reason(error.os_error) + "）";
    return text;
}

}  // namespace pelko
