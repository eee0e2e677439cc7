#!/usr/bin/env bash
# Builds the Debian package with cpack from a build folder and checks its file list, its
# dependencies and the programs it holds, unpacked with dpkg-deb.
#   test_debian_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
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
[ "$(QT_QPA_PLATFORM= DISPLAY= "$root/usr/bin/Pelko" --version)" = "Pelko $version" ] ||
    fail "packaged Pelko --version"
man=$(zcat "$root/usr/share/man/man1/pelko-cli.1.gz")
grep -q '^\.TH PELKO-CLI "1"' <<<"$man" || fail "manual page has no title"
grep -q "$version" <<<"$man" || fail "manual page does not name version $version"
for part in '^\.SH COMMANDS' '^\.SS predict' 'PELKO_PREFIX' 'XDG_DATA_HOME' 'windir'; do
    grep -q -- "$part" <<<"$man" || fail "manual page lacks $part"
done
grep -q "complete -F _pelko_cli pelko-cli" "$root/usr/share/bash-completion/completions/pelko-cli" ||
    fail "completion does not register pelko-cli"
report=$(validate_desktop_files "$root/usr/share/metainfo/io.github.pelko.Pelko.metainfo.xml" \
    "$root/usr/share/applications/io.github.pelko.Pelko.desktop" "$version") ||
    fail "packaged desktop files: $report"

[ "$failures" -eq 0 ] && echo "debian package: $(basename "$deb") as expected"
exit "$failures"
