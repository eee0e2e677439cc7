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
    EXPECT_EQ(english_text(os_error(ErrorCode::bad_record_length, "/w/KIV.INI", 0)),
              "bad record for /w/KIV.INI");
}

}  // namespace
}  // namespace pelko
