// Loaded into pelko-cli by LD_PRELOAD: the opens of one path fail as the machine may make
// them fail for a moment (too many open files, no memory, an I/O error), at a chosen point
// of the run, so that a test can make any one open fail and nothing else.
//
//   PELKO_FAIL_PATH   a text the path opened must contain (as passed to the call)
//   PELKO_FAIL_ERRNO  the errno to fail with
//   PELKO_FAIL_SKIP   how many such opens succeed first (0 when unset)
//   PELKO_FAIL_TIMES  how many then fail (1 when unset); the rest succeed
//   PELKO_FAIL_CALL   only the calls whose name begins so ("opendir", "openat"); all when unset
//
// Every open of libc a program reaches through its own calls is covered, the fortified
// ones and opendir included.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

struct Failing {
    const char* path = std::getenv("PELKO_FAIL_PATH");
    const char* errno_text = std::getenv("PELKO_FAIL_ERRNO");
    long skip = std::getenv("PELKO_FAIL_SKIP") ? std::atol(std::getenv("PELKO_FAIL_SKIP")) : 0;
    long times = std::getenv("PELKO_FAIL_TIMES") ? std::atol(std::getenv("PELKO_FAIL_TIMES")) : 1;
    const char* call = std::getenv("PELKO_FAIL_CALL");
    std::atomic<long> seen{0};
};

Failing& failing() {
    static Failing instance;
    return instance;
}

// True when this open of `path` by `call` is to fail; errno is then set.
bool fails(const char* call, const char* path) {
    Failing& f = failing();
    if (f.path == nullptr || f.errno_text == nullptr || path == nullptr ||
        std::strstr(path, f.path) == nullptr ||
        (f.call != nullptr && std::strncmp(call, f.call, std::strlen(f.call)) != 0)) {
        return false;
    }
    const long n = f.seen.fetch_add(1);
    if (n < f.skip || n >= f.skip + f.times) return false;
    errno = std::atoi(f.errno_text);
    return true;
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

mode_t mode_of(int flags, va_list& rest) {
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(rest, int)) : 0;
}

}  // namespace

extern "C" {

#define PELKO_OPEN(name)                                                      \
    int name(const char* path, int flags, ...) {                              \
        va_list rest;                                                         \
        va_start(rest, flags);                                                \
        const mode_t mode = mode_of(flags, rest);                             \
        va_end(rest);                                                         \
        if (fails(#name, path)) return -1;                                    \
        static const auto real = next<int (*)(const char*, int, ...)>(#name); \
        return real(path, flags, mode);                                       \
    }
#define PELKO_OPENAT(name)                                                         \
    int name(int folder, const char* path, int flags, ...) {                       \
        va_list rest;                                                              \
        va_start(rest, flags);                                                     \
        const mode_t mode = mode_of(flags, rest);                                  \
        va_end(rest);                                                              \
        if (fails(#name, path)) return -1;                                         \
        static const auto real = next<int (*)(int, const char*, int, ...)>(#name); \
        return real(folder, path, flags, mode);                                    \
    }

PELKO_OPEN(open)
PELKO_OPEN(open64)
PELKO_OPENAT(openat)
PELKO_OPENAT(openat64)

int __open_2(const char* path, int flags) {
    if (fails("open", path)) return -1;
    static const auto real = next<int (*)(const char*, int)>("__open_2");
    return real(path, flags);
}
int __open64_2(const char* path, int flags) {
    if (fails("open", path)) return -1;
    static const auto real = next<int (*)(const char*, int)>("__open64_2");
    return real(path, flags);
}
int __openat_2(int folder, const char* path, int flags) {
    if (fails("openat", path)) return -1;
    static const auto real = next<int (*)(int, const char*, int)>("__openat_2");
    return real(folder, path, flags);
}
int __openat64_2(int folder, const char* path, int flags) {
    if (fails("openat", path)) return -1;
    static const auto real = next<int (*)(int, const char*, int)>("__openat64_2");
    return real(folder, path, flags);
}

DIR* opendir(const char* path) {
    if (fails("opendir", path)) return nullptr;
    static const auto real = next<DIR* (*)(const char*)>("opendir");
    return real(path);
}

}  // extern "C"
