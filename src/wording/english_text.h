#pragma once
// The English wording of an Error, for pelko-cli.

#include <string>

#include "common/error.h"

namespace pelko {

// One line: "cannot replace /path: Read-only file system".
std::string english_text(const Error& error);

}  // namespace pelko
