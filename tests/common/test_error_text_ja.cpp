/*
 * Tests japanese_text, which turns an Error into a Japanese message naming what failed, the path
 * or field and a reason chosen from the errno when one is known, else the error number; then tests
 * Result, which holds a value or an Error and has a void form.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/error_text_ja.h"
#include "common/result.h"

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
    // An errno of 0 adds no reason, and one without a text of its own, such as ELOOP, is shown by
    // its number.
    for (const Case& c : cases) EXPECT_EQ(japanese_text(c.error), c.text);
}

Result<int> half(int n) {
    // Both the value and the Error convert to Result<int> on return.
    if (n % 2 == 0) return n / 2;
    Error odd(ErrorCode::bad_record_length);
    odd.record = 1;
    return odd;
}

TEST(Result, HoldsTheValueOrTheError) {
    const Result<int> even = half(4);
    ASSERT_TRUE(even.ok());
    EXPECT_EQ(*even, 2);
    const Result<int> odd = half(3);
    // A Result tests as false when it holds an Error, as ok() does.
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.error().code, ErrorCode::bad_record_length);
    EXPECT_EQ(odd.value_or(-1), -1);

    const Result<void> done;
    EXPECT_TRUE(done.ok());
    // An Error converts to a failed Result<void> and keeps its fields, record among them.
    const Result<void> failed = odd.error();
    EXPECT_EQ(failed.error().record, 1u);
}

}  // namespace
}  // namespace pelko
