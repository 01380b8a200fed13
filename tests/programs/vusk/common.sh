# Shared by the scripts in this folder, which take the folder of the built programs as their argument.
set -euo pipefail

bin=$1
scratch=$(mktemp -d)

# The game starts the machine's server in its folder under $XDG_DATA_HOME, detached, so that it outlives the game:
# each one that names a folder of this test is ended by its id, and waited for.
end_servers() {
    local cmdline pid ours=()
    for cmdline in /proc/[0-9]*/cmdline; do
        pid=${cmdline#/proc/}
        pid=${pid%/cmdline}
        # A process may end between the listing and the read.
        if { tr '\0' '\n' <"$cmdline"; } 2>/dev/null | grep -qxF -- "$scratch/${1:-home}/vusk-server"; then
            ours+=("$pid")
        fi
    done
    ((${#ours[@]})) || return 0
    kill "${ours[@]}" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "${ours[@]}" 2>/dev/null || return 0
        sleep 0.1
    done
}

trap 'kill $(jobs -p) 2>/dev/null || true; wait; end_servers; rm -rf "$scratch"' EXIT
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

# eventually COMMAND...: waits up to a minute for the command to succeed. The caller's `said` tells what went wrong.
eventually() {
    for _ in $(seq 600); do
        if "$@" >/dev/null 2>&1; then return; fi
        sleep 0.1
    done
    fail "$* never held; the log ends: $(said | tail -c 300)"
}

# Starts a display of DISPLAY_WIDTH x DISPLAY_HEIGHT with a window manager, for the programs started after it.
start_display() {
    Xvfb -displayfd 3 -screen 0 "${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}x24" -fbdir "$scratch" -noreset \
        3>"$scratch/display" 2>/dev/null &
    eventually test -s "$scratch/display"
    export DISPLAY=:$(<"$scratch/display")
    HOME=$scratch openbox --startup "touch $scratch/managed" >/dev/null 2>&1 &
    eventually test -e "$scratch/managed"
}

# launch COMMAND...: starts a program, writing to $log, as $game, and waits for its window, which becomes $window.
launch() {
    "$@" >"$log" 2>&1 &
    game=$!
    eventually xdotool search --onlyvisible --pid "$game"
    window=$(xdotool search --onlyvisible --pid "$game")
    xdotool windowactivate --sync "$window" 2>/dev/null
}

# As the window's close button does. On a loaded machine the window manager now and then lets the key go by, so that
# the game never hears of it: `ended` presses it again every ten seconds while the window is there.
close_window() {
    closing=$window
    xdotool key alt+F4
}

# ended: waits up to a minute for the game to end, as it should once its window is closed, and returns its status.
# A game that stays fails the test with the end of its log rather than hanging it until its time-out.
ended() {
    for tick in $(seq 600); do
        kill -0 "$game" 2>/dev/null || break
        if [[ -n ${closing:-} ]] && ((tick % 100 == 0)) &&
            timeout 5 xdotool windowactivate --sync "$closing" 2>/dev/null; then
            echo "the window was still there $((tick / 10)) s after its close: the close pressed again" >&2
            xdotool key alt+F4
        fi
        sleep 0.1
    done
    closing=
    if kill -0 "$game" 2>/dev/null; then
        fail "the game was still running a minute after its window was closed; the log ends: $(said | tail -c 300)"
    fi
    wait "$game"
}
