#!/usr/bin/env bash
# Builds Pelko, sets up a fresh demo installation under demo/, imports the bundled sample
# season and lists the races of 2000.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh >/dev/null
build_dir=${PELKO_BUILD_DIR:-build}
cli="$build_dir/src/cli/pelko-cli"
prefix="$PWD/demo"
rm -rf "$prefix"
"$cli" --prefix "$prefix" setup
cp samples/*.lzh "$prefix/drive_c/Pelko/Lzh/"
"$cli" --prefix "$prefix" import
"$cli" --prefix "$prefix" races 2000
