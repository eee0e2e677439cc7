#pragma once
// What failed and where, as the core reports it across a layer boundary. The core never
// words an error: each program does, in its own language (error_text_ja.h for the desktop
// programs, cli/error_text.h for pelko-cli).

#include <cstdint>
#include <string>

namespace pelko {

// One list for the whole project, so that an error passes up through every layer unchanged
// and each language words every code in one switch the compiler checks for completeness.
enum class ErrorCode {
    // Files and folders (the host layer). `path` names the file or folder.
    cannot_read,         // a file exists but cannot be read
    cannot_create,       // the temporary file of a replacement cannot be made
    cannot_write,        // writing a file's bytes failed
    cannot_close,        // closing a written file failed (its bytes may be lost)
    cannot_replace,      // renaming the temporary over the file failed
    cannot_make_folder,  // a folder cannot be made
    cannot_sync,         // flushing a file system to the disk failed
    bad_record_length,   // a record to write is not of its file's record length
};

struct Error {
    explicit Error(ErrorCode what) : code(what) {}

    ErrorCode code;
    std::string path;          // the host path (UTF-8) of the file or folder concerned
    int os_error = 0;          // errno when the system refused, else 0
    std::string archive;       // the archive concerned, when there is one
    std::uint64_t record = 0;  // 1-based record number within a file, 0 when none
    int row = -1;              // a row of a table or form, -1 when none
};

// An error of the host layer: `code` on `path`, with the errno of the failing call.
Error os_error(ErrorCode code, const std::string& path, int error_number);

}  // namespace pelko
