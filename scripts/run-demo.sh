#!/usr/bin/env bash
# Builds the three programs (no tests, benchmarks or fuzz replays), sets up a fresh demo
# installation under demo/, imports the bundled sample season and opens Pelko on it; without
# a display it lists the races of 2000 and prints one prediction instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# A build of its own, optimised without debug information and compiled as a unity build (a
# few large files in place of many small ones, so each header is parsed once per batch):
# less than half the processor time of the developers' build, which test.sh keeps in build/.
# PELKO_RUN_PREBUILT=DIR runs the programs of a build already made there instead (the test
# command runs the demo on the build it tested).
if [ -n "${PELKO_RUN_PREBUILT:-}" ]; then
  build_dir=$PELKO_RUN_PREBUILT
else
  export PELKO_BUILD_DIR=${PELKO_RUN_BUILD_DIR:-build-run}
  ./scripts/build.sh -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
    -DPELKO_BUILD_TESTS=OFF -DPELKO_BUILD_BENCH=OFF -- Pelko PelkoSetup pelko-cli >/dev/null
  build_dir=$PELKO_BUILD_DIR
fi
cli="$build_dir/src/cli/pelko-cli"
prefix="$PWD/demo"
rm -rf "$prefix"
"$cli" --prefix "$prefix" setup
cp samples/*.lzh "$prefix/drive_c/Pelko/Lzh/"
"$cli" --prefix "$prefix" import
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The archives stay in the archive folder, so Pelko offers to import them again:
  # いいえ opens straight on the data, はい shows the import with its progress window.
  PELKO_PREFIX="$prefix" exec "$build_dir/src/gui/Pelko"
fi
"$cli" --prefix "$prefix" races 2000
"$cli" --prefix "$prefix" predict 200001290511.dat
