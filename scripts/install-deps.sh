#!/usr/bin/env bash
# Installs the Debian packages one step needs:
#   run   build and run Pelko, PelkoSetup and pelko-cli (the default)
#   test  everything the test command needs: the run packages, the test libraries, the tools
#         the tests drive (windows, archives, the package and lintian, manual pages,
#         desktop files) and the fuzz packages, since the test command ends with a short
#         fuzz run
#   fuzz  build and run the fuzz targets (clang, its fuzzing runtime; no Qt)
# Idempotent and quiet when everything is already there.
#
#   scripts/install-deps.sh [run|test|fuzz]
set -euo pipefail

build=(build-essential cmake ninja-build pkg-config liblhasa-dev libcli11-dev nlohmann-json3-dev libeigen3-dev)
# libqt6opengl6-dev is only recommended by qt6-base-dev, yet Qt Charts' CMake package needs it.
run=("${build[@]}"
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n
  fonts-ipafont)
fuzz=("${build[@]}" clang libclang-rt-14-dev)
test=("${run[@]}" "${fuzz[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev jlha-utils clang-format
  xvfb xauth xdotool imagemagick poppler-utils
  help2man man-db lintian dpkg-dev file appstream desktop-file-utils)

case ${1:-run} in
  run) packages=("${run[@]}") ;;
  test) packages=("${test[@]}") ;;
  fuzz) packages=("${fuzz[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [run|test|fuzz]" >&2; exit 2 ;;
esac

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_opts=(-o DPkg::Lock::Timeout=600 -y -q)
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}" >&2
$sudo apt-get "${apt_opts[@]}" update >/dev/null
# Recommends are left out: the list names everything the step uses, so a user who only runs
# Pelko gets no documentation tools or extra compilers with it.
$sudo apt-get "${apt_opts[@]}" install --no-install-recommends "${missing[@]}" >/dev/null
