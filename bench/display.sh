# shellcheck shell=bash
# What the window benches share: a display of their own with a window manager, the game's window on it, and the taps
# of a player looking round. The script that sources it sets $scratch, a temporary folder that it removes at the end,
# and calls end_server after each game.

readonly DISPLAY_WIDTH=800 DISPLAY_HEIGHT=1000
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_DATA_HOME=$scratch/home ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1

eventually() {
    for _ in $(seq 600); do
        if "$@" >/dev/null 2>&1; then return; fi
        sleep 0.1
    done
    echo "$* never held" >&2
    exit 1
}

# The game starts the machine's server in $XDG_DATA_HOME, detached: end the one that names this folder, by its id.
end_server() {
    local cmdline pid
    for cmdline in /proc/[0-9]*/cmdline; do
        pid=${cmdline#/proc/}
        pid=${pid%/cmdline}
        if tr '\0' '\n' 2>/dev/null <"$cmdline" | grep -qxF -- "$XDG_DATA_HOME/vusk-server"; then
            kill "$pid" 2>/dev/null || true
        fi
    done
}

start_display() {
    Xvfb -displayfd 3 -screen 0 "${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}x24" -noreset 3>"$scratch/display" 2>/dev/null &
    eventually test -s "$scratch/display"
    export DISPLAY=:$(<"$scratch/display")
    HOME=$scratch openbox --startup "touch $scratch/managed" >/dev/null 2>&1 &
    eventually test -e "$scratch/managed"
}

# Sets $window, $WIDTH and $HEIGHT to the visible window of the process given.
find_window() {
    eventually xdotool search --onlyvisible --pid "$1"
    window=$(xdotool search --onlyvisible --pid "$1")
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Taps about the dungeon and drags it up and down for so many seconds, as a player looking round would.
look_round() {
    local end=$((SECONDS + $1))
    while ((SECONDS < end)); do
        xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 3 / 4)) mousedown 1 \
            mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 4)) mouseup 1
        sleep 1
        xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 4)) mousedown 1 \
            mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 3 / 4)) mouseup 1
        sleep 1
        xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
        sleep 1
    done
}
