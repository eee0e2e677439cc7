/*
 * Forks a child that makes itself a ptrace tracee and stops with SIGSTOP, so the parent can set
 * PTRACE_O_TRACESECCOMP before any of the body runs. Once the body arms itself, a seccomp filter
 * turns each file-changing call of that thread into a seccomp event stop. step() resumes the child
 * past unrelated stops, records the call number of each event in m_changes and returns with the
 * child held before that call runs. run_to_change() repeats step() up to a count. The test then
 * either kills the child, so the held call is never made, or lets finish() trace it to its end.
 */
#include "traced_child.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

namespace pelko::test {
namespace {

struct Change {
    long nr;
    const char* name;
};

// Calls that count as changes. open and openat are listed so change_name() can name them, but the
// filter tests them by their flags, not by number alone.
constexpr Change kChanges[] = {
    {SYS_write, "write"},         {SYS_pwrite64, "pwrite64"}, {SYS_writev, "writev"},
    {SYS_rename, "rename"},       {SYS_renameat, "renameat"}, {SYS_renameat2, "renameat2"},
    {SYS_unlink, "unlink"},       {SYS_unlinkat, "unlinkat"}, {SYS_mkdir, "mkdir"},
    {SYS_mkdirat, "mkdirat"},     {SYS_fchmod, "fchmod"},     {SYS_chmod, "chmod"},
    {SYS_ftruncate, "ftruncate"}, {SYS_fsync, "fsync"},       {SYS_syncfs, "syncfs"},
    {SYS_open, "open"},           {SYS_openat, "openat"},     {SYS_linkat, "linkat"},
};

// Any of these flag bits marks an open that can write or create. O_RDONLY is zero, so a read-only
// open sets none of them and runs without a stop.
constexpr unsigned long kWritingOpen = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;

// A seccomp filter that hands the file-changing calls to the tracer and lets every other
// call through without a stop: stopping at every call would make a run many times slower.
std::vector<sock_filter> change_filter() {
    constexpr auto kNr = static_cast<std::uint32_t>(offsetof(seccomp_data, nr));
    // Each argument takes 8 bytes in seccomp_data. On little-endian its low 32 bits come first,
    // and the open flags fit in them.
    const auto low_half_of_arg = [](int i) {  // little-endian
        return static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 8 * i);
    };
    // Jumps to the two returns at the end get their offsets once the program is laid out.
    enum Target { kAsWritten, kTrace, kAllow };
    struct Step {
        sock_filter op;
        Target if_true = kAsWritten, if_false = kAsWritten;
    };
    std::vector<Step> steps;
    const auto load = [&](std::uint32_t offset) {
        steps.push_back({BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset)});
    };
    // For openat and then open: a different call number jumps 2 ahead, past the flag load and
    // test, to the next load of the number. A matching number is traced only when JSET finds a
    // writing flag.
    for (const auto& [nr, flags] :
         {std::pair{SYS_openat, low_half_of_arg(2)}, std::pair{SYS_open, low_half_of_arg(1)}}) {
        load(kNr);
        // Another call: on past the flag test.
        steps.push_back(
            {BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(nr), 0, 2)});
        load(flags);
        steps.push_back({BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kWritingOpen, 0, 0), kTrace, kAllow});
    }
    // Every other call goes through a chain of equality tests, each jumping to the trace return on
    // a match and falling through otherwise. The last test falls into the allow return.
    load(kNr);
    for (const Change& change : kChanges) {
        if (change.nr == SYS_open || change.nr == SYS_openat) continue;
        steps.push_back(
            {BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(change.nr), 0, 0),
             kTrace});
    }
    steps.push_back({BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)});
    steps.push_back({BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE)});
    const std::size_t allow = steps.size() - 2, trace = steps.size() - 1;

    std::vector<sock_filter> program;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto offset = [&](Target target, std::uint8_t written) {
            if (target == kAsWritten) return written;
            // BPF jump offsets count from the next instruction, so a step at index i that reaches
            // index t stores t - i - 1. With 27 steps, every offset fits in the 8-bit field.
            return static_cast<std::uint8_t>((target == kTrace ? trace : allow) - i - 1);
        };
        sock_filter op = steps[i].op;
        op.jt = offset(steps[i].if_true, op.jt);
        op.jf = offset(steps[i].if_false, op.jf);
        program.push_back(op);
    }
    return program;
}

bool install_change_filter() {
    std::vector<sock_filter> program = change_filter();
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    // The kernel refuses a filter from a process without CAP_SYS_ADMIN unless no_new_privs is set
    // first. The filter then holds for the calling thread and for the threads it starts later.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace

std::string change_name(long syscall) {
    for (const Change& change : kChanges) {
        if (change.nr == syscall) return change.name;
    }
    return "syscall " + std::to_string(syscall);
}

TracedChild::TracedChild(const std::function<int()>& body) {
    m_pid = ::fork();
    if (m_pid < 0) {
        m_error = std::string("fork: ") + std::strerror(errno);
        return;
    }
    if (m_pid == 0) {
        // Exit codes 120 and 121 stand apart from the 0 or 1 that the tests' bodies return.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(120);
        ::raise(SIGSTOP);  // the parent sets the options while the child waits here
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(m_pid, &status, 0) != m_pid || !WIFSTOPPED(status)) {
        m_error = "the child did not stop for tracing (status " + std::to_string(status) + ")";
        m_pid = -1;
        return;
    }
    // TRACESECCOMP turns SECCOMP_RET_TRACE into an event stop. EXITKILL kills the child should the
    // test process die, so no import goes on unwatched.
    if (::ptrace(PTRACE_SETOPTIONS, m_pid, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL) !=
        0) {
        m_error = std::string("ptrace: ") + std::strerror(errno);
        kill();
    }
}

void TracedChild::stop_at_changes_from_here() {
    if (!install_change_filter()) ::_exit(121);
}

TracedChild::~TracedChild() {
    if (m_pid > 0) kill();
}

bool TracedChild::step() {
    int signal = 0;
    while (true) {
        // The first resume passes no signal, which discards the child's initial SIGSTOP; later
        // resumes pass on a signal the child received.
        if (::ptrace(PTRACE_CONT, m_pid, nullptr, signal) != 0) return false;
        signal = 0;
        int status = 0;
        if (::waitpid(m_pid, &status, 0) != m_pid) return false;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_pid = -1;
            return false;
        }
        if (!WIFSTOPPED(status)) continue;
        // A seccomp event stop shows as SIGTRAP with the event number in the bits above the
        // signal. Any other stop is a signal meant for the child.
        if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            signal = WSTOPSIG(status);  // the child's own signal: deliver it
            continue;
        }
        __ptrace_syscall_info info{};
        // The call itself only runs on the next resume, so the child is held before it. A stop
        // whose info cannot be read is resumed without being counted.
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, m_pid, sizeof info, &info) > 0 &&
            info.op == PTRACE_SYSCALL_INFO_SECCOMP) {
            m_changes.push_back(static_cast<long>(info.seccomp.nr));
            return true;
        }
    }
}

bool TracedChild::run_to_change(std::uint64_t n) {
    // n counts from arming, across every call of this method, so a count already reached returns
    // at once without resuming.
    while (m_pid > 0 && m_changes.size() < n) {
        if (!step()) return false;
    }
    return m_pid > 0;
}

void TracedChild::kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    // Set to -1 whatever waitpid reports, since the child is always ended by the signal here.
    m_status = -1;
    m_pid = -1;
}

int TracedChild::finish() {
    // Still traced to the end: once armed, a call the filter hands to no tracer would fail.
    while (m_pid > 0 && step()) {
    }
    return m_status;
}

}  // namespace pelko::test
