#pragma once
// Reading and replacing one store file relative to its open folder, with the same outcomes
// and messages as reading and writing it by its full path.

#include <cstdint>
#include <string>
#include <string_view>

#include "import/store_folders.h"

namespace pelko {

// Reads the whole file `name` of `folder` into `bytes`; false when it is missing, not an
// ordinary file or unreadable.
bool read_store_file(const OpenFolder& folder, const std::string& name, std::string& bytes);

// Names of temporary files: hidden, unique to this process, so that a crash never leaves
// one that a folder listing shows or another run could take for its own. Files replaced by
// their full path take the same form: ".<name>.tmp<pid>_<counter>".
class TempNames {
public:
    TempNames();
    std::string next(const std::string& name);

private:
    std::string m_suffix;  // ".tmp<pid>_"
    std::uint64_t m_counter;
};

// Deletes the temporaries of `folder` that a process which no longer runs left behind, as a
// run killed between creating a temporary and renaming it does. Another live process's are
// kept: it may still rename them.
void remove_stale_temps(const OpenFolder& folder);

// Writes `bytes` as the whole content of `name` in `folder` through a temporary file and a
// rename, so a failure leaves the old file whole. Empty on success, otherwise what failed.
std::string replace_store_file(const OpenFolder& folder, const std::string& name,
                               std::string_view bytes, TempNames& temps);

}  // namespace pelko
