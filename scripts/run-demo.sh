#!/usr/bin/env bash
# Builds Pelko, sets up a fresh demo installation under demo/ and shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh >/dev/null
build_dir=${PELKO_BUILD_DIR:-build}
cli="$build_dir/src/cli/pelko-cli"
prefix="$PWD/demo"
rm -rf "$prefix"
"$cli" --prefix "$prefix" setup
"$cli" --prefix "$prefix" settings
