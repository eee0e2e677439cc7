#!/usr/bin/env bash
# Records what a build prints and paints, so that two builds can be compared byte for byte:
# every sample race through `pelko-cli predict` (text, JSON, CSV; plain, after an exclusion
# and a re-analysis, after an edit), the 22 grids of a few races as PNGs, the backtest of the
# sample season and of a generated five-year store (JSON and CSV, with --sweep, every --by,
# --impact, and with the odds filter), and a checksummed listing of the store that importing
# the samples makes.
#
#   scripts/golden.sh BUILD_DIR OUT_DIR [REFERENCE_DIR]
#
# BUILD_DIR holds pelko-cli, pelko-grid-shots and pelko-sample-gen. Given REFERENCE_DIR (an
# OUT_DIR of another build), the two are compared and every file that differs is named.
# The five-year installation lives in $PELKO_GOLDEN_FIVE_YEARS (default
# ${XDG_CACHE_HOME:-$HOME/.cache}/pelko-golden/five-years); it is generated (seed 2000, 520
# race days) and imported once, when it holds no store, which takes a quarter of an hour.
# PELKO_GOLDEN_FIVE_YEARS=none leaves the five-year backtest out.
set -euo pipefail
if [[ $# -lt 2 || $# -gt 3 ]]; then
    echo "usage: $0 BUILD_DIR OUT_DIR [REFERENCE_DIR]" >&2
    exit 2
fi
build=$(realpath "$1")
out=$2
reference=${3:-}
root=$(realpath "$(dirname "$0")/..")
cli=$build/src/cli/pelko-cli
shots=$build/tools/grid_shots/pelko-grid-shots
gen=$build/tools/sample_gen/pelko-sample-gen
five=${PELKO_GOLDEN_FIVE_YEARS:-${XDG_CACHE_HOME:-$HOME/.cache}/pelko-golden/five-years}
for program in "$cli" "$shots"; do
    [[ -x $program ]] || { echo "$program is not built" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"/predict "$out"/grids "$out"/backtest
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The races' packs of these runs stay in the work folder, never in the user's cache.
export XDG_CACHE_HOME=$work/cache
export QT_QPA_PLATFORM=offscreen
unset NO_COLOR

# The sample season, imported into a fresh installation.
prefix=$work/samples
"$cli" --prefix "$prefix" setup >/dev/null
cp "$root"/samples/*.lzh "$prefix/drive_c/Pelko/Lzh/"
"$cli" --prefix "$prefix" import --format json >"$out/import.json" 2>/dev/null
(cd "$prefix" && find . -path ./drive_c/Pelko/Lzh -prune -o -type f -print0 | LC_ALL=C sort -z |
    xargs -0 sha256sum) >"$out/store.sha256"

declare -A ways=(
    [plain]=""
    [excluded]="--then exclude:20 --then reanalyse"
    [edited]="--then edit:2,7=95 --then reanalyse"
)
races=()
while IFS=$'\t' read -r race _; do races+=("$race"); done < <("$cli" --prefix "$prefix" races 2000)
for race in "${races[@]}"; do
    for way in "${!ways[@]}"; do
        for format in text json csv; do
            # shellcheck disable=SC2086
            "$cli" --prefix "$prefix" predict "$race" ${ways[$way]} --format "$format" \
                >"$out/predict/$race.$way.$format"
        done
    done
done
# Every eighth race's grids: enough to see any change of painting.
picked=()
for ((i = 0; i < ${#races[@]}; i += 8)); do picked+=("${races[$i]}"); done
"$shots" "$prefix" "$out/grids" "${picked[@]}" >/dev/null

backtests() {
    local name=$1 store=$2
    local all=(--sweep --by year --by venue --by month --by field --by pick-popularity --impact)
    for format in json csv; do
        "$cli" --prefix "$store" backtest "${all[@]}" --format "$format" \
            >"$out/backtest/$name.all.$format"
        "$cli" --prefix "$store" backtest --odds-filter 30 --points 5 --format "$format" \
            >"$out/backtest/$name.filtered.$format"
    done
}
backtests samples "$prefix"

if [[ $five != none ]]; then
    if [[ -z "$("$cli" --prefix "$five" races 2000 2>/dev/null)" ]]; then
        echo "generating the five-year store in $five" >&2
        rm -rf "$five"
        mkdir -p "$five"
        "$gen" --out "$five.archives" --days 520 --seed 2000 >/dev/null
        "$cli" --prefix "$five" setup >/dev/null
        mv "$five.archives"/*.lzh "$five/drive_c/Pelko/Lzh/"
        rmdir "$five.archives"
        "$cli" --prefix "$five" import >/dev/null 2>&1
    fi
    backtests five-years "$five"
fi
echo "$(find "$out" -type f | wc -l) files in $out"

if [[ -n $reference ]]; then
    if diff -rq "$reference" "$out"; then
        echo "identical to $reference"
    else
        echo "outputs differ from $reference" >&2
        exit 1
    fi
fi
