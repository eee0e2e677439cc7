#pragma once
// The Japanese wording of an Error, for the desktop programs (Pelko and PelkoSetup): what
// failed, the path or archive and record concerned, and the system's reason.

#include <string>

#include "common/error.h"

namespace pelko {

// One line, UTF-8: "ファイルを置き換えられませんでした：/path（読み取り専用です）".
std::string japanese_text(const Error& error);

}  // namespace pelko
