#!/usr/bin/env bash
# Predicts every race of the sample season with pelko-cli, as JSON, in a few ways (plain,
# with the odds filter and re-analysis, after an edit), one file per race and way. Given
# a reference folder of an earlier build's outputs, it also compares them byte for byte.
#
#   compare_outputs.sh PELKO_CLI OUT_DIR [REFERENCE_DIR]
#
# The installation lives under $PELKO_PERF_PREFIX (default /tmp/perfdemo); it is set up
# and the sample season imported when it holds no race yet.
set -euo pipefail
if [[ $# -lt 2 || $# -gt 3 ]]; then
    echo "usage: $0 PELKO_CLI OUT_DIR [REFERENCE_DIR]" >&2
    exit 2
fi
cli=$(realpath "$1")
out=$2
reference=${3:-}
prefix=${PELKO_PERF_PREFIX:-/tmp/perfdemo}
samples="$(dirname "$0")/../../samples"

if [[ -z "$("$cli" --prefix "$prefix" races 2000 2>/dev/null)" ]]; then
    "$cli" --prefix "$prefix" setup >/dev/null
    cp "$samples"/*.lzh "$prefix/drive_c/Pelko/Lzh/"
    "$cli" --prefix "$prefix" import >/dev/null 2>&1
fi

mkdir -p "$out"
declare -A ways=(
    [plain]=""
    [filtered]="--reanalyse-by-default 15"
    [edited]="--points 12 --then edit:2,7=abc --then edit:3,10=* --then reanalyse"
    [excluded]="--points 5 --then exclude:8 --then reanalyse"
)
races=0
while IFS=$'\t' read -r race _; do
    for way in "${!ways[@]}"; do
        # shellcheck disable=SC2086
        "$cli" --prefix "$prefix" predict "$race" ${ways[$way]} --format json \
            >"$out/$race.$way.json"
    done
    races=$((races + 1))
done < <("$cli" --prefix "$prefix" races 2000)
echo "$races races, ${#ways[@]} ways each, in $out"

if [[ -n "$reference" ]]; then
    if diff -rq "$reference" "$out"; then
        echo "identical to $reference: $(ls "$out" | wc -l) files"
    else
        echo "outputs differ from $reference" >&2
        exit 1
    fi
fi
