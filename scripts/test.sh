#!/usr/bin/env bash
# Builds everything and runs the whole test suite (windows headless; it builds the Debian
# package with cpack from this optimised build and fails on any lintian error, warning or
# pedantic tag), the README's run command
# without a display (scripts/run-demo.sh) on the programs of that same build, then the same
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test-sanitizers.sh),
# then every fuzz target for a short while (scripts/fuzz; PELKO_FUZZ_SECONDS, default 20).
# PELKO_QUICK=1 skips the sanitizer and fuzz parts.
set -euo pipefail
cd "$(dirname "$0")/.."
# Temporary files of the build and the tests in memory, windows headless.
. scripts/lib/test-tmpdir.sh
. scripts/lib/headless-env.sh
. scripts/lib/part-times.sh
# A unity build (a few large files in place of many small ones, each header parsed once per
# batch) takes about a third of the processor time. Line tables (-g1) are all a failing
# test's stack needs: full debug information made the compiler work 70 % longer, line tables
# 3 %. The developers' build/ is left as it is.
build_dir=${PELKO_BUILD_DIR:-build-test}
PELKO_BUILD_DIR=$build_dir ./scripts/build.sh -DPELKO_WERROR=ON -DPELKO_BUILD_TESTS=ON \
  -DPELKO_BUILD_BENCH=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
part build
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc 2>/dev/null || echo 2)" --timeout 600
part suite
# The README's run command, headless, on the programs just tested.
env -u DISPLAY -u WAYLAND_DISPLAY PELKO_RUN_PREBUILT="$build_dir" ./scripts/run-demo.sh >/dev/null
part "run command"
if [ "${PELKO_QUICK:-0}" != 1 ]; then
  PELKO_SEASON_YEARS_DIR="$PWD/$build_dir/tests/season-years" ./scripts/test-sanitizers.sh
  part "sanitizer build and suite"
  ./scripts/fuzz "${PELKO_FUZZ_SECONDS:-20}"
  part "fuzz build and fuzzing"
fi
all_parts end
