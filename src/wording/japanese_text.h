#pragma once
// The Japanese wording of an Error, for the desktop programs (Pelko and PelkoSetup): what
// failed, the path or archive and record concerned, and the system's reason.

#include <string>

#include "common/error.h"
#include "common/settings/folder_table.h"

namespace pelko {

// One line, UTF-8: "ファイルを置き換えられませんでした：/path（読み取り専用です）".
std::string japanese_text(const Error& error);

// The same, naming a refused folder row by the label `dialog` shows (japanese_text names it
// as Pelko's settings dialog does): "「作業領域」のフォルダは文字の途中で終わっています．"
std::string japanese_text(const Error& error, FolderDialog dialog);

}  // namespace pelko
