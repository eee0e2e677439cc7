#include "traced_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelko::test {
namespace {

struct Change {
    long nr;
    const char* name;
};

constexpr Change kChanges[] = {
    {SYS_write, "write"},       {SYS_pwrite64, "pwrite64"},   {SYS_writev, "writev"},
    {SYS_rename, "rename"},     {SYS_renameat, "renameat"},   {SYS_renameat2, "renameat2"},
    {SYS_unlink, "unlink"},     {SYS_unlinkat, "unlinkat"},   {SYS_mkdir, "mkdir"},
    {SYS_mkdirat, "mkdirat"},   {SYS_fchmod, "fchmod"},       {SYS_chmod, "chmod"},
    {SYS_ftruncate, "ftruncate"}, {SYS_fsync, "fsync"},       {SYS_syncfs, "syncfs"},
    {SYS_open, "open"},         {SYS_openat, "openat"},
};

constexpr unsigned long kWritingOpen = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;

bool changes_files(const __ptrace_syscall_info& info) {
    const auto nr = static_cast<long>(info.entry.nr);
    if (nr == SYS_open) return (info.entry.args[1] & kWritingOpen) != 0;
    if (nr == SYS_openat) return (info.entry.args[2] & kWritingOpen) != 0;
    for (const Change& change : kChanges) {
        if (change.nr == nr) return true;
    }
    return false;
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
    if (::ptrace(PTRACE_SETOPTIONS, m_pid, nullptr,
                 PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        m_error = std::string("ptrace: ") + std::strerror(errno);
        kill();
    }
}

TracedChild::~TracedChild() {
    if (m_pid > 0) kill();
}

bool TracedChild::step() {
    int signal = 0;
    while (true) {
        if (::ptrace(PTRACE_SYSCALL, m_pid, nullptr, signal) != 0) return false;
        signal = 0;
        int status = 0;
        if (::waitpid(m_pid, &status, 0) != m_pid) return false;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_pid = -1;
            return false;
        }
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // the child's own signal: deliver it
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, m_pid, sizeof info, &info) <= 0) continue;
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY && changes_files(info)) {
            m_changes.push_back(static_cast<long>(info.entry.nr));
            return true;
        }
    }
}

bool TracedChild::run_to_change(std::uint64_t n) {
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
    m_status = -1;
    m_pid = -1;
}

int TracedChild::finish() {
    if (m_pid <= 0) return m_status;
    ::ptrace(PTRACE_DETACH, m_pid, nullptr, 0);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_pid = -1;
    return m_status;
}

}  // namespace pelko::test
