/*
 * Checks that english_text turns an Error into one English line. Operating-system failures give
 * the action, the path and the strerror text of their errno. Refusals of typed input name the
 * field and quote the count and of values the Error carries.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "wording/english_text.h"

namespace pelko {
namespace {

TEST(EnglishErrorText, NamesWhatFailedWhereAndWhy) {
    EXPECT_EQ(english_text(os_error(ErrorCode::cannot_replace, "/s/a.dat", EROFS)),
              std::string("cannot replace /s/a.dat: ") + std::strerror(EROFS));
    EXPECT_EQ(english_text(os_error(ErrorCode::bad_record_length, "/w/KIV.INI", 0)),
              "bad record for /w/KIV.INI");
    // field names the archive member; count and of give the "9 of 779 bytes" part.
    Error cut(ErrorCode::member_cut_short);
    cut.field = "kol_den1.kd2";
    cut.count = 9;
    cut.of = 779;
    EXPECT_EQ(english_text(cut), "kol_den1.kd2: damaged or truncated data, 9 of 779 bytes");
}

TEST(EnglishErrorText, WordsTheRefusalsOfWhatTheUserTyped) {
    Error too_long(ErrorCode::folder_too_long);
    too_long.field = "work_folder";
    too_long.count = 31;
    too_long.of = 30;
    EXPECT_EQ(english_text(too_long), "work_folder is 31 bytes long; at most 30 fit");
    // For this code, count and of hold the two typed dates, and the text reads them back as --from
    // and --to.
    Error reversed(ErrorCode::backtest_period_reversed);
    reversed.count = 20010105;
    reversed.of = 20000105;
    EXPECT_EQ(english_text(reversed), "--from 20010105 is after --to 20000105");
    Error threshold(ErrorCode::odds_threshold_not_a_number);
    threshold.value = "abc";
    EXPECT_EQ(english_text(threshold), "the odds threshold abc is not a number");
}

}  // namespace
}  // namespace pelko
