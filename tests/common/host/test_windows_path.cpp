/*
 * Tests the Windows path helpers, which scan code page 932 bytes so that a second byte equal to a
 * backslash is never read as a separator, tell a host path such as /srv/... from a drive path, and
 * turn Windows parts into host path parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/host/windows_path.h"

namespace pelko {
namespace {

// 表 is 0x95 0x5C in code page 932: its second byte is a "\" that separates nothing.
constexpr std::string_view kHyou = "\x95\x5C";

TEST(WindowsPath, SeparatorsAreFoundOutsideDoubleByteCharacters) {
    const std::string path = "C:\\a/" + std::string(kHyou) + "\\b";
    std::string found;
    for_each_separator(path, [&](std::size_t i) { found += std::to_string(i) + " "; });
    EXPECT_EQ(found, "2 4 7 ");
    EXPECT_EQ(last_part_start(path), 8u);
    EXPECT_EQ(last_part_start("name.dat"), 0u);
    EXPECT_EQ(last_part_start(std::string("a\\") + std::string(kHyou)), 2u);
}

TEST(WindowsPath, AHostPathEndsItsFolderAtItsLastSlashAlone) {
    EXPECT_TRUE(is_host_path("/srv/store\\2000\\"));
    EXPECT_FALSE(is_host_path("C:\\store\\"));
    // In a host path only "/" ends the folder, so the backslashes stay inside the name; in a drive
    // path the name starts after the last backslash.
    EXPECT_EQ(file_name_start("/srv/store\\2000\\x.dat"), 5u);
    EXPECT_EQ(file_name_start("C:\\store\\2000\\x.dat"), 14u);
    // An archive member's name is never a host path.
    EXPECT_EQ(last_part_start("/srv/store\\x.dat"), 11u);
}

TEST(WindowsPath, EndsInASeparatorOfItsOwn) {
    EXPECT_TRUE(ends_in_separator("C:\\a\\"));
    EXPECT_TRUE(ends_in_separator("C:\\a/"));
    EXPECT_FALSE(ends_in_separator("C:\\a"));
    // The last byte is 0x5C, but as the second byte of 表 it is no separator.
    EXPECT_FALSE(ends_in_separator(std::string("C:\\") + std::string(kHyou)));
    EXPECT_FALSE(ends_in_separator(""));
}

TEST(WindowsPath, PartsAreDecodedAndJoinedBelowAHostPath) {
    std::string path = "/prefix/drive_c";
    // Repeated separators of either kind collapse, and each part is decoded to UTF-8 and joined
    // with "/".
    append_decoded_parts(path, "\\\\Pelko//" + std::string(kHyou) + "\\x.dat");
    EXPECT_EQ(path, "/prefix/drive_c/Pelko/表/x.dat");
    std::string below_root = "/";
    // A trailing separator adds no empty part, and "/" gets no second slash.
    append_decoded_parts(below_root, "a\\b\\");
    EXPECT_EQ(below_root, "/a/b");
    std::string relative;
    append_decoded_parts(relative, "2000\\20000105\\1234567.dat");
    EXPECT_EQ(relative, "2000/20000105/1234567.dat");
}

}  // namespace
}  // namespace pelko
