/*
 * Pins the English text of errors: for an OS error, the action, the path and strerror's reason;
 * for a cut member, the field with a count of bytes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/error_text.h"

namespace pelko {
namespace {

TEST(EnglishErrorText, NamesWhatFailedWhereAndWhy) {
    EXPECT_EQ(english_text(os_error(ErrorCode::cannot_replace, "/s/a.dat", EROFS)),
              std::string("cannot replace /s/a.dat: ") + std::strerror(EROFS));
    // With an errno of 0, no system reason is appended.
    EXPECT_EQ(english_text(os_error(ErrorCode::bad_record_length, "/w/KIV.INI", 0)),
              "bad record for /w/KIV.INI");
    Error cut(ErrorCode::member_cut_short);
    cut.field = "kol_den1.kd2";
    cut.count = 9;
    cut.of = 779;
    EXPECT_EQ(english_text(cut), "kol_den1.kd2: damaged or truncated data, 9 of 779 bytes");
}

}  // namespace
}  // namespace pelko
