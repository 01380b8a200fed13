#!/bin/bash
# The figures that need a real window, with software GL, on a display of its own with a window manager:
#   bench/window.sh BIN_FOLDER [SECONDS_OF_PLAY]
# Prints the time to a playable dungeon, the peak memory of a played game, and the processor used while minimised.
# bench/memory.sh splits the peak and sets builds beside each other.
set -euo pipefail

bin=$(realpath "$1")
play_seconds=${2:-60}
readonly MINIMISED_SECONDS=60
scratch=$(mktemp -d)
source "$(dirname "$0")/display.sh"
trap 'kill $(jobs -p) 2>/dev/null || true; wait; end_server; rm -rf "$scratch"' EXIT

start_display

"$bin/vusk-bench" --benchmark_filter='^Start/Window'

"$bin/vusk" --data-dir "$scratch/data" >"$scratch/log" 2>&1 &
game=$!
find_window "$game"
look_round "$play_seconds"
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
