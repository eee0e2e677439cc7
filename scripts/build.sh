#!/usr/bin/env bash
# Configures and builds Pelko into build/ (or $PELKO_BUILD_DIR): every target, or only the
# targets named after "--".
#
#   scripts/build.sh [CMAKE_OPTION...] [-- TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${PELKO_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
targets=()
for target in "$@"; do targets+=(--target "$target"); done
. scripts/lib/cmake-generator.sh "$build_dir"
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" \
  >/dev/null
cmake --build "$build_dir" -j"$jobs" "${targets[@]}"
