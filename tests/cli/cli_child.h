#pragma once
// pelko-cli run as a child process, as a shell runs it: its own stdout (a file, /dev/full or
// a pipe closed before it writes), its stderr caught, and optionally without the
// capabilities that let root read any file.

#include <string>
#include <vector>

namespace pelko::test {

enum class ChildStdout { file, dev_full, closed_pipe };

struct ChildResult {
    int exit_code = -1;  // -1 when a signal ended it
    int signal = 0;
    std::string err;
};

// Runs `program` with `args`; `wrapper` (empty, or e.g. setpriv and its options) goes before
// it.
ChildResult run_child(const std::vector<std::string>& wrapper, const std::string& program,
                      const std::vector<std::string>& args, ChildStdout out);

// How to run a child that cannot read files whose mode forbids it: no wrapper when this
// process is not root; else setpriv dropping every capability, or runuser as nobody (for
// a world-readable store). Empty `reason` and the wrapper when one works; otherwise why not.
struct Unprivileged {
    std::vector<std::string> wrapper;
    std::string reason;  // why permission cases cannot run; empty when they can
};
Unprivileged find_unprivileged(const std::string& unreadable_file);

}  // namespace pelko::test
