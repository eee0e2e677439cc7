#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pelko need.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6svg6 qt6-svg-dev qt6-charts-dev
  liblhasa-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont jlha-utils
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_opts=(-o DPkg::Lock::Timeout=600 -y -q)
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}" >&2
$sudo apt-get "${apt_opts[@]}" update >/dev/null
$sudo apt-get "${apt_opts[@]}" install "${missing[@]}" >/dev/null
