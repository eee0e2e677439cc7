/*
 * Turns an Error into one English line: the failed action, then the archive, path and record when
 * set, and the system's reason when an errno is set.
 */
#include "cli/error_text.h"

#include <cstring>

namespace pelko {
namespace {

std::string what_failed(ErrorCode code) {
    switch (code) {
        case ErrorCode::cannot_read:
            return "cannot read";
        case ErrorCode::cannot_create:
            return "cannot create";
        case ErrorCode::cannot_write:
            return "cannot write";
        case ErrorCode::cannot_close:
            return "cannot close";
        case ErrorCode::cannot_replace:
            return "cannot replace";
        case ErrorCode::cannot_make_folder:
            return "cannot create folder";
        case ErrorCode::cannot_sync:
            return "cannot sync";
        case ErrorCode::bad_record_length:
            return "bad record for";
    }
    // A code outside the listed ones falls out of the switch to this generic prefix.
    return "failed:";
}

}  // namespace

// For example, cannot_write with path "a.txt", record 0 and a nonzero os_error gives "cannot write
// a.txt: " followed by strerror's text; a zero record is left out.
std::string english_text(const Error& error) {
    std::string text = what_failed(error.code);
    if (!error.archive.empty()) text += " " + error.archive;
    if (!error.path.empty()) text += " " + error.path;
    if (error.record != 0) text += " record " + std::to_string(error.record);
    if (error.os_error != 0) text += std::string(": ") + std::strerror(error.os_error);
    return text;
}

}  // namespace pelko
