# Validates a metainfo file and a desktop entry of one desktop id; sourced by the tests.
# validate_desktop_files METAINFO DESKTOP_FILE VERSION: prints what is wrong, returns non-zero.
validate_desktop_files() {
    local metainfo=$1 desktop=$2 version=$3 id report failed=0
    id=$(basename "$desktop" .desktop)
    # Warnings count as failures; only the pedantic notes are let through.
    if ! report=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
        grep -q '^[EWI]:' <<<"$report"; then
        echo "appstreamcli validate: $report"
        failed=1
    fi
    if ! report=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$report" ]; then
        echo "desktop-file-validate: $report"
        failed=1
    fi
    grep -q "<id>$id</id>" "$metainfo" || { echo "metainfo id is not $id"; failed=1; }
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        { echo "metainfo does not launch $id.desktop"; failed=1; }
    grep -q "<release version=\"$version\"" "$metainfo" ||
        { echo "metainfo has no release $version"; failed=1; }
    grep -qx "Icon=$id" "$desktop" || { echo "desktop entry icon is not $id"; failed=1; }
    # The window's class is the program's name, so that docks match the window to the entry.
    grep -qx "StartupWMClass=Pelko" "$desktop" || { echo "desktop entry has no StartupWMClass=Pelko"; failed=1; }
    return "$failed"
}
