#!/bin/bash
# The figures that need a real window, with software GL, on a display of its own with a window manager:
#   bench/window.sh BIN_FOLDER [SECONDS_OF_PLAY]
# Prints the time to a playable dungeon, the peak memory of a played game, and the processor used while minimised.
set -euo pipefail

bin=$(realpath "$1")
play_seconds=${2:-60}
readonly DISPLAY_WIDTH=800 DISPLAY_HEIGHT=1000 MINIMISED_SECONDS=60
scratch=$(mktemp -d)
# The game starts the machine's server in $XDG_DATA_HOME, detached: end the one that names this folder, by its id.
end_server() {
    local cmdline pid
    for cmdline in /proc/[0-9]*/cmdline; do
        pid=${cmdline#/proc/}
        pid=${pid%/cmdline}
        if tr '\0' '\n' <"$cmdline" 2>/dev/null | grep -qxF -- "$scratch/home/vusk-server"; then
            kill "$pid" 2>/dev/null || true
        fi
    done
}
trap 'kill $(jobs -p) 2>/dev/null || true; wait; end_server; rm -rf "$scratch"' EXIT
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

Xvfb -displayfd 3 -screen 0 "${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}x24" -noreset 3>"$scratch/display" 2>/dev/null &
eventually test -s "$scratch/display"
export DISPLAY=:$(<"$scratch/display")
HOME=$scratch openbox --startup "touch $scratch/managed" >/dev/null 2>&1 &
eventually test -e "$scratch/managed"

"$bin/vusk-bench" --benchmark_filter='^Start/Window'

"$bin/vusk" --data-dir "$scratch/data" >"$scratch/log" 2>&1 &
game=$!
eventually xdotool search --onlyvisible --pid "$game"
window=$(xdotool search --onlyvisible --pid "$game")
eval "$(xdotool getwindowgeometry --shell "$window")"

# Taps about the dungeon and drags it up and down, as a player looking round would.
end=$((SECONDS + play_seconds))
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
echo "peak memory after ${play_seconds}s of play: $(awk '/VmHWM/ {print $2 / 1024 " MB"}' "/proc/$game/status")"

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
xdotool windowminimize "$window"
sleep 3
before=$(ticks)
sleep "$MINIMISED_SECONDS"
after=$(ticks)
echo "processor while minimised: $(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s=$MINIMISED_SECONDS \
    'BEGIN {printf "%.3f%%", 100 * t / hz / s}') ($((after - before)) ticks in ${MINIMISED_SECONDS}s)"

xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key alt+F4
wait "$game" || echo "the game ended with status $?" >&2
if grep '^vusk: ' "$scratch/log" >&2; then
    echo "the game complained" >&2
fi
