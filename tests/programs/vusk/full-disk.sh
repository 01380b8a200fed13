#!/bin/bash
# A disk that fills up during play gets one clear line on standard error, and the next start finds the last good save.
# The small disk lives in memory, in a namespace of the test's own, so that it needs no root; where the system allows
# no such namespace, the test is skipped.
readonly SKIPPED=77
if [[ ${2:-} != --inside ]]; then
    unshare --user --map-root-user --mount true 2>/dev/null || {
        echo "This system allows no user namespace, which the small disk needs."
        exit $SKIPPED
    }
    exec unshare --user --map-root-user --mount "$0" "$1" --inside
fi
source "$(dirname "$0")/common.sh"

readonly DISPLAY_WIDTH=400 DISPLAY_HEIGHT=600 SIZE=240x426
log=$scratch/log disk=$scratch/disk
data=$disk/data
said() { tr '\n' ',' <"$log" || true; }
# The game's own lines: the debugging log that only a developer's build writes is left out.
complaints() { grep -v '^\[[A-Za-z]*\] ' "$log" || true; }
tap_around() {
    for _ in $(seq "$1"); do
        xdotool mousemove --window "$window" $((RANDOM % 240)) $((RANDOM % 426)) click 1
        sleep 0.5
    done
}

mkdir "$disk"
mount -t tmpfs -o size=4m tmpfs "$disk"
trap 'kill $(jobs -p) 2>/dev/null || true; wait; end_servers disk/home; umount "$disk"; rm -rf "$scratch"' EXIT
# The game's other folders fill up with it.
export XDG_DATA_HOME=$disk/home
start_display

launch "$bin/vusk" --data-dir "$data" --size $SIZE
eventually test -s "$data/Shared.storage"
tap_around 6
cp "$data/Shared.storage" "$scratch/good"
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
# Long enough for the autosave and the retries that follow a failed write.
tap_around 80
close_window
ended || fail "on a full disk the game ended with status $?: $(said)"
[[ $(complaints) == "vusk: The disk is full, so the game is not saved until there is room again. The last save is kept." ]] ||
    fail "a full disk should get one clear line, but got: $(complaints | tr '\n' ',')"
cmp -s -n "$(stat -c %s "$scratch/good")" "$scratch/good" "$data/Shared.storage" ||
    fail "the save before the disk filled up is not kept"

rm "$disk/filler"
launch "$bin/vusk" --data-dir "$data" --size $SIZE
tap_around 4
close_window
ended || fail "after the full disk the game ended with status $?: $(said)"
[[ -z $(complaints) ]] || fail "after the full disk the game complained: $(complaints | tr '\n' ',')"
! compgen -G "$data/*.damaged*" >/dev/null || fail "the save was set aside as damaged"
