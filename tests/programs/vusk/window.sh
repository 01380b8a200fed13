#!/bin/bash
# Plays in a real window, on a display of its own with a window manager.
source "$(dirname "$0")/common.sh"

readonly DISPLAY_WIDTH=800 DISPLAY_HEIGHT=700
log=$scratch/log

said() { grep -vx frame "$log" | tr '\n' ',' || true; }
has_said() { [[ $(said) == *"$1,"* ]]; }
hears() { eventually has_said "$1"; }
frames() { grep -cx frame "$log"; }
processor_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
point() { xdotool mousemove --window "$window" "$1" "$2"; }

# shows X Y RRGGBB: reads a point of the window from the display's memory, whose pixels end the file.
shows() {
    local file=$scratch/Xvfb_screen0 left top
    read -r left top < <(xwininfo -id "$window" | awk '/Absolute/ {printf "%s ", $NF} END {print ""}')
    local from_end=$((((DISPLAY_HEIGHT - top - $2) * DISPLAY_WIDTH - left - $1) * 4))
    [[ $(od -An -tx4 -N4 -j $(($(stat -c %s "$file") - from_end)) "$file") == *$3 ]]
}

ends_well() { ended || fail "the game ended with status $?: $(said)"; }

# The start failure's dialog names itself only in the form that xdotool does not search.
dialog_shown() { xwininfo -root -tree | awk '/"Vusk cannot start"/ {print $1; found = 1} END {exit !found}'; }

# refused_aloud TEXT COMMAND...: as refused, but the program must first show its dialog and wait until it is closed.
refused_aloud() {
    local text=$1 output=$scratch/refusal dialog status=0 refusal
    shift
    timeout 60 "$@" >"$output" 2>&1 &
    refusal=$!
    eventually dialog_shown
    dialog=$(dialog_shown)
    kill -0 "$refusal" || fail "$* left before its dialog was closed"
    xdotool windowactivate --sync "$dialog" key Return
    wait "$refusal" || status=$?
    ((status == 1)) || fail "$* ended with status $status: $(<"$output")"
    [[ $(<"$output") == *"$text"* && $(wc -l <"$output") == 1 ]] ||
        fail "$* should have said '$text' in one line, but said: $(<"$output")"
}

touch "$log"
start_display

echo "The mouse is a finger, and the keys arrive"
launch "$bin/window-probe" "$scratch/probe"
hears "screen 200 400"
point 50 100
xdotool click 1
hears "Began 50 299,Ended 50 299"
point 20 300
xdotool mousedown 1
hears "Began 20 99"
point 120 50
hears "Moved 120 349"
xdotool mouseup 1
hears "Ended 120 349"
xdotool click 4
hears "wheel 1"
xdotool key Escape
hears "back"
xdotool type v
hears "text v"

echo "A resized window lays the game out for its new shape, with bands only beyond the shapes it is laid out for"
xdotool windowsize --sync "$window" 300 500
hears "screen 300 500"
eventually shows 2 20 ff0000
eventually shows 297 480 0000ff
point 2 20
xdotool click 1
hears "Began 2 479,Ended 2 479"
# Wider than 3:4: bands at the sides, which take no clicks.
xdotool windowsize --sync "$window" 300 200
hears "screen 150 200"
eventually shows 150 20 ff0000
eventually shows 150 180 0000ff
eventually shows 40 20 140d1f
point 40 20
xdotool click 1
point 150 100
xdotool click 1
hears "Ended 2 479,screen 150 200,Began 75 99,Ended 75 99"
# Narrower than 6:13: bands above and below.
xdotool windowsize --sync "$window" 200 600
hears "screen 200 433"
eventually shows 100 40 140d1f
eventually shows 100 90 ff0000
eventually shows 100 510 0000ff
eventually shows 100 560 140d1f
point 100 560
xdotool click 1
point 100 300
xdotool click 1
hears "Ended 75 99,screen 200 433,Began 100 216,Ended 100 216"

echo "Minimised, it rests"
xdotool windowminimize "$window"
hears "blur,pause"
frames_before=$(frames) ticks_before=$(processor_ticks)
sleep 2
(($(frames) == frames_before)) || fail "frames ran while minimised"
(($(processor_ticks) - ticks_before <= 3)) || fail "it used the processor while minimised"
xdotool windowactivate --sync "$window" 2>/dev/null
hears "blur,pause,focus,resume"
close_window
ends_well
hears "resume,blur,pause,quit"

echo "Signals close it in good order, even while it is minimised"
for signal in TERM HUP; do
    launch env --default-signal "$bin/window-probe" "$scratch/probe"
    hears "screen 200 400"
    if [[ $signal == HUP ]]; then
        xdotool windowminimize "$window"
        hears "pause"
    fi
    kill -s "$signal" "$game"
    ends_well
    hears "blur,pause,quit"
done

echo "The game itself fits the display, keeps its folder to itself and closes without a complaint"
launch "$bin/vusk"
eval "$(xdotool getwindowgeometry --shell "$window")"
((HEIGHT <= DISPLAY_HEIGHT && HEIGHT > DISPLAY_HEIGHT / 2 && WIDTH < HEIGHT)) || fail "its window is ${WIDTH}x$HEIGHT"
# xprop shows an icon only when it may read the whole property, a number of eight bytes for each pixel.
[[ $(xprop -len 1000000 -id "$window" _NET_WM_ICON) == *'Icon (256 x 256)'* ]] || fail "the window has no icon of its own"
echo "A game that cannot start says why, in the terminal and in a dialog that waits to be read"
refused_aloud "$XDG_DATA_HOME/vusk" "$bin/vusk"
refused_aloud "$log/below-a-file" "$bin/vusk" --data-dir "$log/below-a-file"
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 2
point $((WIDTH / 2)) $((HEIGHT / 2))
xdotool click 1
close_window
ends_well
! grep '^vusk: ' "$log" || fail "the game complained"
