#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $PELKO_ASAN_BUILD_DIR) and runs it: any memory error, leak or undefined
# behaviour fails the test that hit it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Temporary files of the build and the tests in memory, windows headless.
. scripts/lib/test-tmpdir.sh
. scripts/lib/headless-env.sh
. scripts/lib/part-times.sh
build_dir=${PELKO_ASAN_BUILD_DIR:-build-asan}
jobs=$(nproc 2>/dev/null || echo 2)

# The model tests' generated years, when the test build made them already (scripts/test.sh):
# the same sources make the same years, and making them takes a minute and a half.
season_years=()
if [ -n "${PELKO_SEASON_YEARS_DIR:-}" ] && [ -f "$PELKO_SEASON_YEARS_DIR/made-by" ]; then
  season_years=(-DPELKO_SEASON_YEARS_DIR="$PELKO_SEASON_YEARS_DIR")
else
  season_years=(-DPELKO_SEASON_YEARS_DIR="$PWD/$build_dir/tests/season-years")
fi

# Debug keeps every assertion. -Og runs the instrumented code several times faster than
# unoptimised code (the models' linear algebra most of all) for no more compiling, and keeps
# exact stacks, which need only the line tables (-g1), not the full debug information. (-O1
# compiles a third longer, and GCC then warns falsely inside std::function.) A unity build
# parses each header once per batch instead of once per file.
. scripts/lib/cmake-generator.sh "$build_dir"
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1" -DPELKO_SANITIZE="address;undefined" \
  -DPELKO_BUILD_TESTS=ON -DPELKO_BUILD_BENCH=OFF -DPELKO_WERROR=ON -DCMAKE_UNITY_BUILD=ON \
  "${season_years[@]}" >/dev/null
cmake --build "$build_dir" -j"$jobs"
part "sanitizer build"

# Leaks are errors too: the suite, windows included, runs clean without suppressions.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The package's test builds and lints a package, which runs none of the instrumented code
# beyond --help; the test build's suite checks it.
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" --timeout 900 -E '^install_debian_package$'
part "sanitizer suite"
