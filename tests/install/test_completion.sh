#!/usr/bin/env bash
# The bash completion of pelko-cli, driven as bash drives it (COMP_WORDS, COMP_CWORD), on an
# installation holding one imported race day.
#   test_completion.sh PELKO_CLI COMPLETION_SCRIPT SAMPLES_FOLDER
set -euo pipefail
cli=$1 script=$2 samples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The completion runs the program by the name typed, as an installed one would be.
mkdir "$work/bin"
ln -s "$(realpath "$cli")" "$work/bin/pelko-cli"
export PATH="$work/bin:$PATH"
prefix="$work/prefix"
pelko-cli --prefix "$prefix" setup >/dev/null
cp "$samples/20000108.lzh" "$prefix/drive_c/Pelko/Lzh/"
pelko-cli --prefix "$prefix" import >/dev/null 2>&1

# shellcheck source=/dev/null
. "$script"

failures=0
# expect "EXPECTED WORDS" WORD... : completes the last word of the command line.
expect() {
    local expected=$1
    shift
    COMP_WORDS=(pelko-cli "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _pelko_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
    if [ "$got" != "$expected" ]; then
        echo "FAIL: pelko-cli $*|  expected [$expected]  got [$got]" >&2
        failures=$((failures + 1))
    fi
}

expect "backtest import model predict races settings setup" ""
expect "predict" pr
expect "settings setup" se
expect "--color --help --prefix --version" --
expect "always auto never" --color ""
expect "never" --color n
expect "predict" --color never pr
expect "csv json text" predict --format ""
expect "json text" import --format ""
expect "--format" predict --f
expect "--from" backtest --fr
expect "field month pick-popularity venue year" backtest --by ""
expect "" predict --points ""

# Race files of the year once its four digits are there, from the installation named by
# --prefix or by PELKO_PREFIX.
races=$({ seq -f "2000010800%02g.dat" 1 12; seq -f "2000010805%02g.dat" 1 12; } | tr '\n' ' ' |
    sed 's/ $//')
expect "$races" --prefix "$prefix" predict 2000
expect "200001080010.dat 200001080011.dat 200001080012.dat" --prefix "$prefix" predict 20000108001
expect "200001080511.dat" --prefix="$prefix" predict 200001080511
expect "" --prefix "$prefix" predict 200
expect "" --prefix "$prefix" predict 1999
PELKO_PREFIX="$prefix" expect "$races" predict 20000108
expect "" --prefix "$prefix" predict --format 2000

# The store's years for races; global options after the verb; --opt=value as bash splits it
# ("--format", "=", "j"); folders for --prefix.
expect "1999 2000 2001" --prefix "$prefix" races ""
expect "2000 2001" races --prefix "$prefix" 20
expect "2000 2001" races --prefix = "$prefix" 200
expect "json" races 2000 --format = j
expect "csv json text" races 2000 --format = ""
expect "always auto never" races 2000 --color = ""
expect "--color --format --help --prefix --years" races --
expect "$work/bin" races --prefix "$work/b"
# Files for the files predict and model read and write.
touch "$work/model.json" "$work/odds.csv"
expect "$work/model.json" predict 200001080511.dat --model "$work/mo"
expect "$work/odds.csv" predict 200001080511.dat --odds = "$work/od"
expect "$work/model.json" model fit --out "$work/mod"
# The model verb's own verbs, and their options.
expect "evaluate fit" model ""
expect "evaluate" --prefix "$prefix" model e
expect "--color --from --help --no-cache --out --prefix --to" model fit --
expect "month year" model evaluate --refit ""
expect "$work/bin" model --prefix "$work/b"

[ "$failures" -eq 0 ] && echo "completion: all cases passed"
exit "$failures"
