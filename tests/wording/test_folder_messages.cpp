/*
 * Checks folder_save_message, which joins everything that came of saving the folder settings into
 * one text. That covers refused rows, a settings file that could not be written and folders that
 * could not be made. The dialog argument picks the row labels.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "wording/folder_messages.h"

namespace pelko {
namespace {

// Builds a refusal on the dialog row of `folder` with 31 bytes against a limit of 30. count and of
// are set for every code, although only the too-long text quotes them.
Error refused(ErrorCode code, Folder folder) {
    Error error(code);
    error.row = int(dialog_row(folder));
    error.count = 31;
    error.of = 30;
    return error;
}

Error not_created(const char* windows_path) {
    Error error = os_error(ErrorCode::cannot_make_folder, "/p/drive_c/x", ENOTDIR);
    error.value = windows_path;
    return error;
}

TEST(FolderMessages, ARefusedSaveListsEveryRowAndSaysNothingWasSaved) {
    const Error refusals[] = {
        refused(ErrorCode::folder_too_long, Folder::archive_folder),
        refused(ErrorCode::folder_ends_inside_character, Folder::den1_folder)};
    const Error failed[] = {not_created("C:\\a\\")};
    // A refusal says nothing of the rest: nothing else was tried.
    EXPECT_EQ(
        folder_save_message(refusals, Error(ErrorCode::cannot_write), failed, FolderDialog::setup),
        "「KOLデータファイル(LZH)」のフォルダは31バイトあります．30バイト（全角15文字）"
        "までにしてください．\n"
        "「出馬表(kol_den1)」のフォルダは文字の途中で終わっています．\n"
        "\n設定は記憶していません．");
}

TEST(FolderMessages, AnUnwrittenFileAndUncreatedFoldersAreToldTogether) {
    const Error failed[] = {not_created("C:\\a\\"), not_created("C:\\b\\")};
    const Error unwritable = os_error(ErrorCode::cannot_replace, "/p/KIV.INI", EROFS);
    EXPECT_EQ(folder_save_message({}, unwritable, failed, FolderDialog::settings),
              "設定を記憶できませんでした．\n"
              "ファイルを置き換えられませんでした：/p/KIV.INI（読み取り専用です）\n\n"
              "次のフォルダを作成できませんでした．\nC:\\a\\\nC:\\b\\");
    // With nothing refused, nothing unwritten and no failed folder, the message is the empty
    // string.
    EXPECT_EQ(folder_save_message({}, {}, {}, FolderDialog::settings), "");
}

}  // namespace
}  // namespace pelko
