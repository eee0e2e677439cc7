#!/usr/bin/env bash
# Configures and builds Pelko into build/ (or $PELKO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${PELKO_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" -j"$jobs"
