/*
 * Checks japanese_text, the Japanese wording of an Error. Operating-system failures name the
 * action and the path, followed by a reason in parentheses: ELOOP shows its plain error number
 * instead. Refusals of a folder row quote that row's label. Refusals of the run inputs ask for a
 * corrected value. An optional FolderDialog changes the row labels.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "wording/japanese_text.h"

namespace pelko {
namespace {

// A member of an archive that decoded to 9 of its 779 bytes.
Error cut_member() {
    Error error(ErrorCode::member_cut_short);
    error.field = "kol_den1.kd2";
    error.count = 9;
    error.of = 779;
    return error;
}

TEST(JapaneseErrorText, NamesWhatFailedWhereAndWhy) {
    struct Case {
        Error error;
        std::string text;
    } const cases[] = {
        {os_error(ErrorCode::cannot_replace, "/s/a.dat", EROFS),
         "ファイルを置き換えられませんでした：/s/a.dat（読み取り専用です）"},
        {os_error(ErrorCode::cannot_make_folder, "/s/2000", ENOSPC),
         "フォルダを作れませんでした：/s/2000（ディスクに空きがありません）"},
        {os_error(ErrorCode::cannot_read, "/s/x", ELOOP),
         "ファイルを読めませんでした：/s/x（エラー番号 " + std::to_string(ELOOP) + "）"},
        {os_error(ErrorCode::bad_record_length, "/w/KIV.INI", 0),
         "レコードの長さが違います：/w/KIV.INI"},
        {cut_member(),
         "kol_den1.kd2 のデータが壊れているか途中で切れています（779バイト中9バイト）"},
        {os_error(ErrorCode::archive_unopenable, "/a/x.lzh", ENOMEM),
         "アーカイブを開けませんでした：/a/x.lzh（メモリが足りません）"},
    };
    // Each case is checked on its own, so a failure prints the expected and the actual text of
    // that case.
    for (const Case& c : cases) EXPECT_EQ(japanese_text(c.error), c.text);
}

// The refusals of a folder row and of a run's input, as the message boxes show them.
TEST(JapaneseErrorText, WordsTheRefusalsOfWhatTheUserTyped) {
    // The row is stored as the int of dialog_row(folder), and the text finds the row's label from
    // it. The 30-byte limit is also stated as 15 full-width characters.
    Error too_long(ErrorCode::folder_too_long);
    too_long.row = int(dialog_row(Folder::archive_folder));
    too_long.count = 31;
    too_long.of = 30;
    Error unencodable(ErrorCode::folder_unencodable);
    unencodable.row = int(dialog_row(Folder::work_folder));
    // detail holds the character that could not be encoded, and the message quotes it back.
    unencodable.detail = "😀";
    Error cut(ErrorCode::folder_ends_inside_character);
    cut.row = int(dialog_row(Folder::den1_folder));
    Error points(ErrorCode::backtest_points_out_of_range);
    points.count = 19;
    // Only of reaches the text, as the upper end of the range 1 to 18. count 19 is the rejected
    // value and is not shown.
    points.of = 18;
    struct Case {
        Error error;
        std::string text;
    } const cases[] = {
        {too_long,
         "「LZH」のフォルダは31バイトあります．30バイト（全角15文字）までにしてください．"},
        {unencodable, "「作業領域」のフォルダに使えない文字「😀」があります．"},
        {cut, "「出馬表(kol_den1)」のフォルダは文字の途中で終わっています．"},
        {Error(ErrorCode::odds_threshold_not_a_number), "オッズには数値を入力してください．"},
        {Error(ErrorCode::backtest_period_reversed), "期間の終わりを始まりより後にしてください．"},
        {points, "点数は1から18までにしてください．"},
    };
    for (const Case& c : cases) EXPECT_EQ(japanese_text(c.error), c.text);
    // PelkoSetup labels the archive folder's row its own way.
    EXPECT_EQ(japanese_text(too_long, FolderDialog::setup),
              "「KOLデータファイル(LZH)」のフォルダは31バイトあります．30バイト（全角15文字）"
              "までにしてください．");
}

}  // namespace
}  // namespace pelko
