#!/usr/bin/env bash
# Builds the Debian package with cpack from a build folder and checks its file list, its
# dependencies and the programs it holds, unpacked with dpkg-deb; lintian may report no
# error, warning or pedantic tag, and each informational tag it reports must be named in
# the README, which says why it stays.
#   test_debian_package.sh BUILD_DIR VERSION README
set -euo pipefail
build=$1 version=$2 readme=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=validate_desktop_files.sh
. "$(dirname "$0")/validate_desktop_files.sh"

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
deb=$(echo "$work"/out/*.deb)
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

[ "$(dpkg-deb -f "$deb" Package)" = pelko ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"

# The libraries the programs link, found by shlibdeps, and what they load at run time.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in libc6 libstdc++6 liblhasa0 libqt6core6 libqt6gui6 libqt6widgets6 \
    libqt6printsupport6 libqt6charts6 fonts-ipafont qt6-translations-l10n libqt6svg6; do
    grep -qx "$package" <<<"$depends" || fail "no dependency on $package: $(dpkg-deb -f "$deb" Depends)"
done

# Every file, and nothing else: the programs, the help, the desktop files, the manual page
# and the completion, under /usr by the distribution's folders.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | sort)
expected=$(sort <<'LIST'
/usr/bin/Pelko
/usr/bin/PelkoSetup
/usr/bin/pelko-cli
/usr/share/applications/io.github.pelko.Pelko.desktop
/usr/share/bash-completion/completions/pelko-cli
/usr/share/icons/hicolor/scalable/apps/io.github.pelko.Pelko.svg
/usr/share/doc/pelko/changelog.gz
/usr/share/doc/pelko/copyright
/usr/share/man/man1/Pelko.1.gz
/usr/share/man/man1/PelkoSetup.1.gz
/usr/share/man/man1/pelko-cli.1.gz
/usr/share/metainfo/io.github.pelko.Pelko.metainfo.xml
/usr/share/pelko/help/Pelko.html
LIST
)
images=$(grep '^/usr/share/pelko/help/images/' <<<"$files" || true)
[ -n "$images" ] || fail "no help images"
unexpected=$(comm -23 <(grep -v '^/usr/share/pelko/help/images/' <<<"$files") <(echo "$expected"))
missing=$(comm -13 <(echo "$files") <(echo "$expected"))
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"
[ -z "$missing" ] || fail "missing files: $missing"

# The packaged programs and files, unpacked.
root="$work/root"
dpkg-deb -x "$deb" "$root"
[ "$("$root/usr/bin/pelko-cli" --version)" = "pelko-cli $version" ] ||
    fail "packaged pelko-cli --version: $("$root/usr/bin/pelko-cli" --version 2>&1)"
# The desktop programs answer --help and --version before Qt is started: no display needed.
for program in Pelko PelkoSetup; do
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/usr/bin/$program" --version)" = \
        "$program $version" ] || fail "packaged $program --version"
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/usr/bin/$program" --help) ||
        fail "packaged $program --help exits non-zero"
    grep -q "^Usage: $program " <<<"$help" || fail "packaged $program --help: $help"
    [ -z "$(awk 'length > 80' <<<"$help")" ] || fail "packaged $program --help wider than 80"
done

# The manual pages: their sections, and nothing that man warns about.
for page in Pelko PelkoSetup pelko-cli; do
    file="$root/usr/share/man/man1/$page.1.gz"
    man=$(zcat "$file")
    grep -q "^\.TH ${page^^} \"1\" .*\"$page $version\"" <<<"$man" ||
        fail "manual page $page has no title naming version $version"
    for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT FILES "SEE ALSO"; do
        grep -q "^\.SH \"\?$section\"\?\$" <<<"$man" || fail "manual page $page lacks $section"
    done
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) ||
        fail "man cannot show $page"
    [ -z "$warnings" ] || fail "man --warnings on $page: $warnings"
    wide=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null | awk 'length > 80')
    [ -z "$wide" ] || fail "manual page $page has lines over 80 columns: $wide"
done
man=$(zcat "$root/usr/share/man/man1/pelko-cli.1.gz")
for part in '^\.SH COMMANDS' '^\.SS predict' '^\.SH "EXIT STATUS"' '^\.SH EXAMPLES' \
    'PELKO_PREFIX' 'XDG_DATA_HOME' 'windir'; do
    grep -q -- "$part" <<<"$man" || fail "manual page of pelko-cli lacks $part"
done

# The copyright file names the program's licence and that of each library compiled in;
# the changelog's latest entry is this version.
copyright="$root/usr/share/doc/pelko/copyright"
for licence in GPL-3.0-or-later BSD-3-Clause Expat MPL-2.0; do
    grep -q "^License: $licence\$" "$copyright" || fail "copyright file lacks License: $licence"
done
for piece in CLI11 nlohmann-json Eigen; do
    grep -q "^Comment: $piece," "$copyright" || fail "copyright file does not name $piece"
done
changelog_version=$(zcat "$root/usr/share/doc/pelko/changelog.gz" | dpkg-parsechangelog -l- -S Version)
[ "$changelog_version" = "$version" ] || fail "changelog's latest version $changelog_version"
width=$(dpkg-deb -f "$deb" Description | awk '{ print length }' | sort -n | tail -1)
[ "$width" -le 80 ] || fail "package description has lines of $width columns"

grep -q "complete -F _pelko_cli pelko-cli" "$root/usr/share/bash-completion/completions/pelko-cli" ||
    fail "completion does not register pelko-cli"
report=$(validate_desktop_files "$root/usr/share/metainfo/io.github.pelko.Pelko.metainfo.xml" \
    "$root/usr/share/applications/io.github.pelko.Pelko.desktop" "$version") ||
    fail "packaged desktop files: $report"

# lintian as the distribution runs it on a package, everything shown.
command -v lintian >/dev/null || fail "no lintian (scripts/install-deps.sh test installs it)"
lintian_report=$(lintian -i -E --pedantic "$deb" 2>&1) || true
if grep -E '^[EWP]: ' <<<"$lintian_report"; then
    fail "lintian: $(grep -E '^[EWP]: ' <<<"$lintian_report" | wc -l) errors, warnings or pedantic tags"
fi
for tag in $(grep -E '^I: ' <<<"$lintian_report" | awk '{ print $3 }' | sort -u); do
    grep -q -- "\`$tag\`" "$readme" || fail "lintian I: $tag is not named in the README"
done

[ "$failures" -eq 0 ] && echo "debian package: $(basename "$deb") as expected"
exit "$failures"
