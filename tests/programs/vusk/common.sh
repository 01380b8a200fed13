# Shared by the scripts in this folder, which take the folder of the built programs as their argument.
set -euo pipefail

bin=$1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_DATA_HOME=$scratch/home ALSOFT_DRIVERS=null
# The display's libraries keep what they allocate to the end; the game's own memory is checked by the tests that play
# it without a window.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# refused TEXT COMMAND...: the command must fail with a single line that holds the text.
refused() {
    local text=$1 said status=0
    shift
    said=$(timeout 60 "$@" 2>&1) || status=$?
    ((status == 1 || status == 2)) || fail "$* ended with status $status: $said"
    [[ $said == *"$text"* && $said != *$'\n'* ]] || fail "$* should have said '$text' in one line, but said: $said"
}
