#pragma once
// A child process, forked from the test, that stops just before each system call that
// changes a file (creates, writes, renames, deletes, makes a folder, syncs), so that a test
// can kill it at an exact point of its work instead of after a guessed delay.
//
// The child runs freely until its body calls stop_at_changes_from_here(): from then on, only
// the thread that called it stops, and a thread it starts afterwards must not change files
// (its call would fail with ENOSYS). Stops cost two context switches each, so a test arms
// the child just before the point it wants to cut instead of counting a whole run.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelko::test {

class TracedChild {
public:
    // Forks; the child runs `body` and exits with what it returns. `error()` is non-empty
    // when the child could not be started or traced.
    explicit TracedChild(const std::function<int()>& body);
    // Kills the child if it still runs.
    ~TracedChild();
    TracedChild(const TracedChild&) = delete;
    TracedChild& operator=(const TracedChild&) = delete;

    const std::string& error() const { return m_error; }

    // In the child: stop before each file-changing call of this thread from now on.
    static void stop_at_changes_from_here();

    // Lets the child run until it is about to make its n-th file-changing call since it was
    // armed (1 is the first) and holds it there: true. False when it ended first (see
    // exit_status()).
    bool run_to_change(std::uint64_t n);
    // File-changing calls the child reached so far, by system call number, in order.
    const std::vector<long>& changes() const { return m_changes; }

    // SIGKILL, as a crash or a power cut of the program would end it, and reaped.
    void kill();
    // Lets the child run to its end; its exit status (-1 when killed by a signal).
    int finish();
    int exit_status() const { return m_status; }

private:
    bool step();  // to the next stop of interest; false when the child ended

    pid_t m_pid = -1;
    std::string m_error;
    std::vector<long> m_changes;
    int m_status = -1;
};

// A readable name of a system call counted by TracedChild ("renameat", "write", ...).
std::string change_name(long syscall);

}  // namespace pelko::test
