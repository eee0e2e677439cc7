#pragma once
// Names of the temporary files that replace a file whole: ".<name>.tmp<pid>_<counter>".
// Hidden, so that a folder listing never shows one a crash left; holding the maker's
// process id, so that no other run takes one for its own and a later run can tell which
// ones a process that has ended left behind.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace pelko {

class TempNames {
public:
    TempNames();

    // A new temporary name for the file `name`, unique within this process.
    std::string next(std::string_view name);

    // The process that made the temporary `name`; 0 when `name` is no temporary.
    static pid_t owner(std::string_view name);

private:
    std::string m_suffix;  // ".tmp<pid>_"
    std::uint64_t m_counter;
};

// Deletes the temporaries in the folder open as `folder_fd` that a process which no longer
// runs left behind, as a run killed between creating a temporary and renaming it does.
// Another live process's are kept: it may still rename them.
void remove_stale_temps(int folder_fd);

}  // namespace pelko
