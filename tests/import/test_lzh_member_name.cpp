/*
 * Checks two functions on stored member names given as raw code page 932 bytes. member_base_name
 * keeps the part after the last single-byte '/' or '\\' and does not cut at a trail byte equal to
 * a separator. check_member_base_name refuses base names that cannot be a file of the work folder.
 * A dangling lead byte, as in "x\x95", is kept whole by the first and refused by the second.
 */
#include <gtest/gtest.h>

#include <string>

#include "import/lzh_member_name.h"

namespace pelko {
namespace {

TEST(LzhMemberName, BaseNameIsCutAtTheLastSingleByteSeparator) {
    struct Case {
        std::string stored;
        std::string base;
    };
    const Case cases[] = {
        {"kol_den1.kd2", "kol_den1.kd2"},
        {"sub/kol_den1.kd2", "kol_den1.kd2"},
        {"..\\..\\x", "x"},
        {"/abs", "abs"},
        {"dir\\", ""},
        {"\x95\x5C.txt", "\x95\x5C.txt"},             // 表.txt: 0x5C is its second byte
        {"\x95\x5C\\\x83\x5C.txt", "\x83\x5C.txt"},   // 表\ソ.txt
        {"a\\\x83\x5C\x83\x5C", "\x83\x5C\x83\x5C"},  // ソソ
        {"\xB1\\x", "x"},                             // half-width katakana is one byte
        {"x\x95", "x\x95"},                           // a lead byte cut off at the end
    };
    for (const Case& c : cases) {
        // A stored name ending in a separator, like "dir\\", has an empty base name.
        EXPECT_EQ(member_base_name(c.stored), c.base) << c.stored;
    }
}

TEST(LzhMemberName, CheckRefusesNamesThatCannotBeAFileOfTheWorkFolder) {
    const std::string accepted[] = {"kol_den1.kd2", "\x95\x5C\x83\x5C.txt", ".hidden", "a b",
                                    "\x83\x7C.kd2"};  // ポ: its second byte is '|'
    for (const std::string& name : accepted) {
        EXPECT_TRUE(check_member_base_name(name)) << name;
    }
    const std::string refused[] = {"",       ".",      "..",       "a:b",   "a*b",
                                   "a?b",    "a\"b",   "a<b",      "a>b",   "a|b",
                                   "a\x01z", "a\x7Fz", "\x81\x20", "\x80x", "x\x95"};
    for (const std::string& name : refused) {
        EXPECT_FALSE(check_member_base_name(name)) << name;
    }
}

}  // namespace
}  // namespace pelko
