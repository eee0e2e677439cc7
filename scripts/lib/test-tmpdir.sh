#!/usr/bin/env bash
# Sourced, before headless-env.sh, by the scripts that run the suite: the tests' temporary
# folders go to a memory file system where the machine has one. The tests write, sync and
# compare stores of thousands of files; on a disk each sync also waits for whatever else the
# machine writes. headless-env.sh removes the folder when the shell ends.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  pelko_test_tmpdir=$(mktemp -d -p /dev/shm pelko-tests.XXXXXX)
  export TMPDIR=$pelko_test_tmpdir
fi
