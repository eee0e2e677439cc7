/*
 * Checks that TempNames gives a different hidden name on each call, built from the file name, and
 * that owner reads the calling process id back only from names of that shape.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/host/temp_names.h"

namespace pelko {
namespace {

TEST(TempNames, RecogniseTheNamesTheyMakeAndNothingElse) {
    TempNames temps;
    const std::string first = temps.next("01088.dat");
    const std::string second = temps.next("01088.dat");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.starts_with(".01088.dat.tmp")) << first;
    EXPECT_EQ(TempNames::owner(first), ::getpid());
    EXPECT_EQ(TempNames::owner(temps.next("a.tmp1_2")), ::getpid());  // a name that looks like one
    // Each of these lacks the leading dot, the base name, the tmp marker or a digit run on either
    // side of its underscore, or has other text there, so owner gives 0.
    for (const char* other : {"01088.dat", ".01088.dat", ".a.tmp", ".a.tmp12_", ".a.tmp_3",
                              ".a.tmpx_3", ".a.tmp12_3x", "a.tmp12_3", ".tmp12_3"}) {
        EXPECT_EQ(TempNames::owner(other), 0) << other;
    }
}

}  // namespace
}  // namespace pelko
