# Sourced by the command-line tests: a fresh folder $work for the test's life (removed at exit)
# with the test's own XDG settings and data folders inside it, so no run touches the user's own,
# and fail() for a one-line failure.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The last frame number an input script names.
last_frame() { awk '$1 ~ /^[0-9]+$/ {f=$1} END {print f}' "$1"; }
