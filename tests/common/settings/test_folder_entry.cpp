#include <gtest/gtest.h>

#include <optional>

#include "common/settings/folder_entry.h"
#include "common/settings/folder_messages.h"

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
        std::optional<FolderFault> fault;
        std::size_t bytes;
        std::string character;
    };
    const Case cases[] = {
        {"trimmed, final backslash added", "  C:\\races ", "C:\\races\\", std::nullopt, 0, ""},
        {"30 bytes once normalised", "C:\\" + std::string(26, 'a'),
         "C:\\" + std::string(26, 'a') + "\\", std::nullopt, 0, ""},
        {"31 bytes once normalised", "C:\\" + std::string(27, 'a'),
         "C:\\" + std::string(27, 'a') + "\\", FolderFault::too_long, 31, ""},
        // 表 ends in 0x5C, which is no separator: one is added.
        {"double-byte characters, 30 bytes", "C:\\" + repeated("馬", 12) + "表",
         "C:\\" + repeated("\x94\x6E", 12) + "\x95\x5C\\", std::nullopt, 0, ""},
        {"double-byte characters, 32 bytes", "C:\\" + repeated("馬", 13) + "表", std::nullopt,
         FolderFault::too_long, 32, ""},
        {"no code page 932 code", "C:\\騎手\\𠮷", std::nullopt, FolderFault::unencodable, 0, "𠮷"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FolderEntry entry = read_folder_entry(Folder::kis_folder, c.typed);
        if (c.path) {
            EXPECT_EQ(entry.path, c.path);
        }
        EXPECT_EQ(entry.path.has_value(), c.fault != FolderFault::unencodable);
        ASSERT_EQ(entry.problem.has_value(), c.fault.has_value());
        if (!c.fault) continue;
        EXPECT_EQ(entry.problem->folder, Folder::kis_folder);
        EXPECT_EQ(entry.problem->fault, *c.fault);
        EXPECT_EQ(entry.problem->bytes, c.bytes);
        EXPECT_EQ(entry.problem->character, c.character);
    }
}

TEST(FolderEntry, APathEndingOnALoneLeadByteIsToldFromATooLongOne) {
    // Code page 932 as pelko-cli passes it: the final "\" would become the second byte of a
    // character, so the folder would not end in a separator.
    const FolderEntry cut = check_folder_entry(Folder::den1_folder, "C:\\races\\\x95");
    ASSERT_TRUE(cut.problem);
    EXPECT_EQ(cut.problem->fault, FolderFault::ends_inside_character);

    const FolderEntry whole = check_folder_entry(Folder::den1_folder, "C:\\races\\\x95\x5C");
    EXPECT_FALSE(whole.problem);
    EXPECT_EQ(whole.path, "C:\\races\\\x95\x5C\\");
}

TEST(FolderMessages, EachProgramNamesTheRowByItsOwnLabel) {
    const FolderProblem problems[] = {
        {Folder::archive_folder, FolderFault::too_long, 31, {}},
        {Folder::work_folder, FolderFault::unencodable, 0, "😀"},
        {Folder::den1_folder, FolderFault::ends_inside_character, 12, {}},
    };
    EXPECT_EQ(folders_refused_message(problems, FolderDialog::settings),
              "「LZH」のフォルダは31バイトあります．30バイト（全角15文字）までにしてください．\n"
              "「作業領域」のフォルダに使えない文字「😀」があります．\n"
              "「出馬表(kol_den1)」のフォルダは文字の途中で終わっています．\n"
              "\n設定は記憶していません．");
    EXPECT_EQ(folder_problem_text(problems[0], FolderDialog::setup),
              "「KOLデータファイル(LZH)」のフォルダは31バイトあります．30バイト（全角15文字）"
              "までにしてください．");
}

}  // namespace
}  // namespace pelko
