#pragma once
// A property every input must keep. A broken one aborts, so that libFuzzer keeps the input
// as a crash and the replay test fails on it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pelko::fuzz {

[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    std::abort();
}

inline void check(bool holds, std::string_view what) {
    if (!holds) fail(what);
}

}  // namespace pelko::fuzz
