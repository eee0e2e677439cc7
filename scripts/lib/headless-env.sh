# Sourced by the test scripts: windows draw offscreen, and Qt gets a private runtime folder
# that goes when the script ends.
export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
export XDG_RUNTIME_DIR=$runtime_dir
trap 'rm -rf "$runtime_dir"' EXIT
