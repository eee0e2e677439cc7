/*
 * Builds host-layer errors that carry only a code, a path and an errno.
 */
#include "common/error.h"

namespace pelko {

Error os_error(ErrorCode code, const std::string& path, int error_number) {
    Error error(code);
    error.path = path;
    error.os_error = error_number;
    return error;
}

}  // namespace pelko
