/*
 * Spawns a command line as a child process with a chosen stdout, collects its stderr through a
 * pipe and waits for it to end; it also finds a way to run children without root's power to read
 * any file. run_child joins wrapper, program and args into one argv, sets the child's stdout and
 * stderr and resets SIGPIPE to its default, reads stderr to end of file, then reaps the child.
 * find_unprivileged tests each candidate wrapper by running `test -r` on a file the caller has
 * made unreadable, so that file must exist with mode 000 before the call.
 */
#include "cli/cli_child.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace pelko::test {

ChildResult run_child(const std::vector<std::string>& wrapper, const std::string& program,
                      const std::vector<std::string>& args, ChildStdout out) {
    // The argv pointers point into `words`, so `words` must outlive the spawn.
    std::vector<std::string> words = wrapper;
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int err_pipe[2], out_pipe[2] = {-1, -1};
    // On failure the default ChildResult comes back (exit_code -1, signal 0), the same as a failed
    // spawn.
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (out) {
        case ChildStdout::file:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            break;
        case ChildStdout::dev_full:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
            break;
        case ChildStdout::closed_pipe:
            if (::pipe2(out_pipe, O_CLOEXEC) != 0) return {};
            posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
            ::close(out_pipe[0]);  // nobody reads: the first write meets a closed pipe
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    // The child starts with SIGPIPE at its default, whatever this process does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // posix_spawnp searches PATH for argv[0], which is the wrapper's first word when a wrapper is
    // given, otherwise `program`.
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(err_pipe[1]);
    // The parent must drop its write ends: while it holds err_pipe[1], the read loop below would
    // never see end of file.
    if (out_pipe[1] >= 0) ::close(out_pipe[1]);
    ChildResult result;
    if (spawned != 0) {
        ::close(err_pipe[0]);
        return result;
    }
    char buffer[4096];
    // Reading stderr to the end before waitpid keeps a child that writes more than the pipe holds
    // from blocking forever.
    for (;;) {
        const ssize_t got = ::read(err_pipe[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.err.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(err_pipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // For a child ended by a signal, exit_code stays -1 and only `signal` is set.
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

Unprivileged find_unprivileged(const std::string& unreadable_file) {
    // For a user other than root this returns an empty wrapper and an empty reason, which means
    // children are run directly.
    if (::geteuid() != 0) return {};
    // The wrapper works when the child then cannot read a file of mode 000.
    const auto works = [&](const std::vector<std::string>& wrapper) {
        const ChildResult read =
            run_child(wrapper, "test", {"-r", unreadable_file}, ChildStdout::file);
        // `test -r` exits 1 when the file cannot be read and 0 when it can; a failed spawn leaves
        // -1, so it does not count as working either.
        return read.exit_code == 1;
    };
    const std::vector<std::string> setpriv{"setpriv", "--inh-caps=-all", "--bounding-set=-all"};
    if (works(setpriv)) return {setpriv, {}};
    const std::vector<std::string> nobody{"runuser", "-u", "nobody", "--"};
    if (works(nobody)) return {nobody, {}};
    return {{},
            "running as root, and neither setpriv --inh-caps=-all --bounding-set=-all nor "
            "runuser -u nobody gives a child that is refused a file of mode 000"};
}

}  // namespace pelko::test
