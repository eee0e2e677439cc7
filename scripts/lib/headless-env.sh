#!/usr/bin/env bash
# The one headless set-up for everything that opens windows in tests: Qt draws offscreen and
# gets a private runtime folder that goes when the shell ends.
#   . scripts/lib/headless-env.sh             a test script's later commands run headless
#   scripts/lib/headless-env.sh PROGRAM ARGS  runs one program headless (CTest's window tests)
export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
export XDG_RUNTIME_DIR=$runtime_dir
# With it goes the tests' own temporary folder, when scripts/lib/test-tmpdir.sh made one.
trap 'rm -rf "$runtime_dir" ${pelko_test_tmpdir:+"$pelko_test_tmpdir"}' EXIT
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  "$@"
  exit
fi
