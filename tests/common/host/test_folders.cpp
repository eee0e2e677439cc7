/*
 * Tests the folder helpers: wildcard matching, listing ordinary files in sorted order, creating
 * one folder level, deleting by pattern and copying a file. Each failure comes back as an error
 * holding a code, the OS errno and, where checked, the path or a count.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "common/host/folders.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

TEST(Folders, WildcardPatterns) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"a.lzh", "*.*", true},
        {"README", "*.*", true},
        {"a.LZH", "*.lzh", true},
        {"a.lzh.bak", "*.lzh", false},
        {"kol_den1.kd2", "kol_???1.*", true},
        {"x", "?", true},
        {"xy", "?", false},
        {"abc", "a*c", true},
    };
    // Matching ignores case, "*.*" also matches a name with no dot, "?" stands for exactly one
    // character, and the whole name must match, so "a.lzh.bak" fails "*.lzh".
    for (const auto& c : cases) {
        EXPECT_EQ(matches_pattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
    }
}

TEST(Folders, ListsOrdinaryFilesSortedCaseInsensitively) {
    test::TempDir dir;
    for (const char* name : {"b.lzh", "A.LZH", "c.txt", "a.lzh"}) std::ofstream(dir / name) << "x";
    std::filesystem::create_directory(dir / "sub");
    // The folder "sub" is left out, and "A.LZH" is listed before "a.lzh" although they compare
    // equal without case.
    EXPECT_EQ(list_files(dir.path()),
              (std::vector<std::string>{"A.LZH", "a.lzh", "b.lzh", "c.txt"}));
    EXPECT_EQ(list_files(dir.path(), "*.txt"), std::vector<std::string>{"c.txt"});
    const auto missing = list_files(dir / "missing");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ErrorCode::cannot_list_folder);
    EXPECT_EQ(missing.error().os_error, ENOENT);
}

TEST(Folders, CreatesOneLevelDeletesByPatternAndCopies) {
    test::TempDir dir;
    // make_folder yields true when it creates the folder and false when it already exists; with a
    // missing parent it fails rather than creating both levels.
    EXPECT_EQ(make_folder(dir / "a").value_or(false), true);
    EXPECT_EQ(make_folder(dir / "a").value_or(true), false);
    const Result<bool> no_parent = make_folder(dir / "x" / "y");
    ASSERT_FALSE(no_parent);
    EXPECT_EQ(no_parent.error().code, ErrorCode::cannot_make_folder);
    EXPECT_EQ(no_parent.error().os_error, ENOENT);
    EXPECT_EQ(no_parent.error().path, (dir / "x" / "y").string());

    for (const char* name : {"1.kd2", "2.kd2", "keep.txt"}) std::ofstream(dir / "a" / name) << name;
    EXPECT_TRUE(delete_matching(dir / "a", "*.kd2").ok());
    EXPECT_EQ(list_files(dir / "a"), std::vector<std::string>{"keep.txt"});
    {
        // ReadOnlyFolder makes the folder unwritable for this scope, and its error() is empty when
        // that worked; keep.txt then cannot be removed, so the error counts 1 file.
        test::ReadOnlyFolder read_only(dir / "a");
        ASSERT_EQ(read_only.error(), "");
        const Result<void> kept = delete_matching(dir / "a", "*.*");
        ASSERT_FALSE(kept);
        EXPECT_EQ(kept.error().code, ErrorCode::cannot_delete);
        EXPECT_EQ(kept.error().count, 1u);
        EXPECT_NE(kept.error().os_error, 0);
    }

    EXPECT_TRUE(copy_file_over(dir / "a" / "keep.txt", dir / "copy.txt").ok());
    // Only copy.txt is listed, because "a" is a folder.
    EXPECT_EQ(list_files(dir.path()), std::vector<std::string>{"copy.txt"});
    const Result<void> missing = copy_file_over(dir / "none", dir / "copy.txt");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ErrorCode::cannot_read);
    EXPECT_EQ(missing.error().os_error, ENOENT);
}

}  // namespace
}  // namespace pelko
