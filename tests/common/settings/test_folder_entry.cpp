/*
 * Tests the folder entry checks: read_folder_entry trims typed UTF-8 text, encodes it to code page
 * 932 and adds a final backslash, check_folder_entry starts from bytes already in code page 932,
 * and both say in fits whether the path can be stored, with a refusal naming row, field, byte
 * count and offending character.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/settings/folder_entry.h"

namespace pelko {
namespace {

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(FolderEntry, ARowIsNormalisedAndRefusedOnlyWhenItCannotBeStoredWhole) {
    struct Case {
        const char* what;
        std::string typed;  // UTF-8
        std::optional<std::string> path;
        std::optional<ErrorCode> refusal;
        std::size_t bytes;
        std::string character;
    };
    // The limit is 30 bytes after normalising: 3 for "C:\" plus 26 letters plus the backslash is
    // 30, and 27 letters make 31; 12 two-byte characters, 表 and the backslash give 3 + 24 + 2 + 1
    // = 30, and 13 give 32.
    const Case cases[] = {
        {"trimmed, final backslash added", "  C:\\races ", "C:\\races\\", std::nullopt, 0, ""},
        {"30 bytes once normalised", "C:\\" + std::string(26, 'a'),
         "C:\\" + std::string(26, 'a') + "\\", std::nullopt, 0, ""},
        {"31 bytes once normalised", "C:\\" + std::string(27, 'a'),
         "C:\\" + std::string(27, 'a') + "\\", ErrorCode::folder_too_long, 31, ""},
        // 表 ends in 0x5C, which is no separator: one is added.
        {"double-byte characters, 30 bytes", "C:\\" + repeated("馬", 12) + "表",
         "C:\\" + repeated("\x94\x6E", 12) + "\x95\x5C\\", std::nullopt, 0, ""},
        {"double-byte characters, 32 bytes", "C:\\" + repeated("馬", 13) + "表", std::nullopt,
         ErrorCode::folder_too_long, 32, ""},
        {"no code page 932 code", "C:\\騎手\\𠮷", std::nullopt, ErrorCode::folder_unencodable, 0,
         "𠮷"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FolderEntry entry = read_folder_entry(Folder::kis_folder, c.typed);
        if (c.path) {
            EXPECT_EQ(entry.path, c.path);
        }
        // A path that is too long is still normalised and returned; only a character with no code
        // page 932 code leaves path empty.
        EXPECT_EQ(entry.path.has_value(), c.refusal != ErrorCode::folder_unencodable);
        ASSERT_EQ(!entry.fits, c.refusal.has_value());
        if (!c.refusal) continue;
        const Error& refusal = entry.fits.error();
        EXPECT_EQ(refusal.code, *c.refusal);
        EXPECT_EQ(refusal.row, int(dialog_row(Folder::kis_folder)));
        EXPECT_EQ(refusal.field, "kis_folder");
        EXPECT_EQ(refusal.count, c.bytes);
        // detail holds the character that could not be encoded and is empty for a length refusal.
        EXPECT_EQ(refusal.detail, c.character);
    }
}

TEST(FolderEntry, APathEndingOnALoneLeadByteIsToldFromATooLongOne) {
    // Code page 932 as pelko-cli passes it: the final "\" would become the second byte of a
    // character, so the folder would not end in a separator.
    const FolderEntry cut = check_folder_entry(Folder::den1_folder, "C:\\races\\\x95");
    ASSERT_FALSE(cut.fits);
    EXPECT_EQ(cut.fits.error().code, ErrorCode::folder_ends_inside_character);

    // Once 0x5C completes the character, a backslash of its own is appended after it.
    const FolderEntry whole = check_folder_entry(Folder::den1_folder, "C:\\races\\\x95\x5C");
    EXPECT_TRUE(whole.fits);
    EXPECT_EQ(whole.path, "C:\\races\\\x95\x5C\\");
}

}  // namespace
}  // namespace pelko
