#!/usr/bin/env bash
# The AppStream metadata and the desktop entry pass their validators and agree on the id.
#   test_desktop_metadata.sh METAINFO DESKTOP_FILE VERSION
set -euo pipefail
# shellcheck source=validate_desktop_files.sh
. "$(dirname "$0")/validate_desktop_files.sh"
validate_desktop_files "$1" "$2" "$3"
echo "desktop metadata: valid"
