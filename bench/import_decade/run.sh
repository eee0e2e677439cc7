#!/bin/bash
# First and second `pelko-cli import` of a decade of archives into an empty store, each timed
# with its processor time and peak memory, and the load average beside them.
#
#   bench/import_decade/run.sh BUILD_DIR PREFIX [ARCHIVES_DIR [COUNT]]
#
# BUILD_DIR holds src/cli/pelko-cli; PREFIX is deleted and set up afresh (about 4 GB);
# ARCHIVES_DIR, or $PELKO_DECADE_ARCHIVES when it is left out, holds the archives
# (pelko-sample-gen --days 1040); COUNT takes only the first archives.
set -euo pipefail
build=${1:?build dir}
prefix=${2:?prefix}
archives=${3:-${PELKO_DECADE_ARCHIVES:?give ARCHIVES_DIR or set PELKO_DECADE_ARCHIVES}}
count=${4:-0}
cli=$(realpath "$build")/src/cli/pelko-cli

rm -rf "$prefix"
"$cli" --prefix "$prefix" setup >/dev/null
lzh=$prefix/drive_c/Pelko/Lzh
files=("$archives"/*.lzh)  # in name order
[ "$count" -gt 0 ] && files=("${files[@]:0:$count}")
cp -t "$lzh" "${files[@]}"
sync

run() {
    echo "$1 import: load average $(cut -d' ' -f1-3 /proc/loadavg)"
    /usr/bin/time -f "  wall %e s, processor %U s user + %S s system, peak %M KB" \
        "$cli" --prefix "$prefix" import >"$prefix/import-$1.out" 2>"$prefix/import-$1.err" || true
    tail -1 "$prefix/import-$1.err"
    echo "  $(tail -1 "$prefix/import-$1.out")"
}
echo "$(ls "$lzh" | wc -l) archives from $archives"
run first
run second
echo "after: load average $(cut -d' ' -f1-3 /proc/loadavg)"
