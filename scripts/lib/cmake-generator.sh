#!/usr/bin/env bash
# Sourced by the build scripts: sets `generator` to the CMake options that choose the build
# tool for the build folder "$1". Ninja schedules the whole tree as one graph and keeps both
# cores busy across target boundaries, where Make waits target by target; a folder already
# configured keeps the tool it was made with.
generator=()
if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
  generator=(-G Ninja)
fi
