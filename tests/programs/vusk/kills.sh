#!/bin/bash
# Killed without a warning at random moments of play, the game always starts again from its save and goes on saving.
# A kill loses at most half a minute of play, and what the save holds plus the time away paid on the next start never
# comes to more gold than the rooms could have made: nothing is paid twice.
#
#   kills.sh BIN [KILLS [SEED]]     prints a line for each kill, and the figures at the end
source "$(dirname "$0")/common.sh"

readonly DISPLAY_WIDTH=400 DISPLAY_HEIGHT=600 WIDTH=240 HEIGHT=426
# A kill loses at most half a minute of play. The game saves everything every twenty seconds, in the frame that comes
# after; the rest is room for a frame that the machine holds up. A start that is killed before it has loaded the save
# has lost nothing of its own.
readonly MOST_SECONDS_LOST=30 LONGEST_START=15 LONGEST_PLAY=40
# The probe reads the save on a virtual clock set to the moment of the kill, and counts the frames of its own start as
# time away: half a second here, more where its start waits longer for its threads.
readonly PROBE_SLACK=3
# A room pays at the end of each of its cycles, so what it has paid runs ahead of its income times the time by up to a
# cycle's worth. The rooms that 2000 gold and a few runs of taps can buy take 8 seconds at the most.
readonly LONGEST_CYCLE=8
kills=${2:-10}
RANDOM=${3:-$$}
log=$scratch/log data=$scratch/data probe=$scratch/probe

said() { tr '\n' ',' <"$log" || true; }
now() { date +%s.%N; }
# calc EXPRESSION prints a figure; holds CONDITION is a test.
calc() { awk "BEGIN { figure = $1; printf \"%.3f\", figure }"; }
holds() { awk "BEGIN { exit !($1) }"; }

# play_a_while TAPS: plays until a random moment, and taps here and there as someone who does not know the game
# would, unless TAPS is 0.
play_a_while() {
    local until
    until=$(calc "$(now) + $((RANDOM % (LONGEST_PLAY * 10))) / 10")
    while holds "$(now) < $until" && kill -0 "$game" 2>/dev/null; do
        if (($1)); then
            xdotool mousemove --window "$window" $((RANDOM % WIDTH)) $((RANDOM % HEIGHT)) click 1 2>/dev/null || true
        fi
        sleep 0.$((RANDOM % 10))
    done
}

# probe UNIX_SECONDS: loads a copy of the save as a start at that moment would, and sets `away`, the seconds between
# the save and that moment, `gold`, counting what that start pays for them, and `income`, gold a second.
probe() {
    rm -rf "$probe"
    cp -r "$data" "$probe"
    echo "$1" >"$probe/virtual-clock"
    local out
    out=$(printf 'wait-ready\naway-earnings\nwallets\nincome\n' | timeout 300 "$bin/vusk-drive" --data-dir "$probe" 2>&1) ||
        fail "after kill $kill the save does not load: $out"
    read -r away < <(awk '$1 == "away" {print $2}' <<<"$out")
    read -r gold < <(awk '$1 == "SoftCurrency" {print $2}' <<<"$out")
    read -r income < <(awk '$1 == "income" {print $2}' <<<"$out")
    [[ -n $away && -n $gold && -n $income ]] || fail "after kill $kill the probe said: $out"
}

start_display
# A player with a room, so that gold comes in and random taps find things to buy.
mkdir "$data"
now >"$data/virtual-clock"
printf '%s\n' wait-ready "wait-gone AppStart/Loading/Back" "give SoftCurrency 2000" \
    "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button" "wait-for Room_0/2D/RoomPurchased/Upgrade/Button" |
    "$bin/vusk-drive" --data-dir "$data" >/dev/null || fail "the player could not be set up"
rm "$data/virtual-clock"
: >"$scratch/errors"
most_lost=0 total_lost=0 during_start=0 last_gold=0 last_income=0 last_kill=$(now)
for kill in $(seq "$kills"); do
    started=$(now)
    launch "$bin/vusk" --data-dir "$data" --size "${WIDTH}x$HEIGHT"
    # Every other run only watches, so that what it earns can be told from what taps may win.
    taps=$((kill % 2))
    play_a_while $taps
    if ! kill -0 "$game" 2>/dev/null; then
        wait "$game" || fail "run $kill ended by itself with status $?: $(said)"
    fi
    killed=$(now)
    kill -KILL "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    grep '^vusk: ' "$log" >>"$scratch/errors" || true

    probe "$killed"
    saved=$(calc "$killed - $away")
    played=$(calc "$killed - $started")
    if holds "$saved >= $started - $PROBE_SLACK"; then
        lost=$away
    elif holds "$played <= $LONGEST_START"; then
        lost=0 during_start=$((during_start + 1))
    else
        fail "run $kill played ${played}s and saved nothing; its save is ${away}s old"
    fi
    holds "$lost <= $MOST_SECONDS_LOST + $PROBE_SLACK" || fail "kill $kill lost ${lost}s of play"
    # The next run starts only once the last one's save is older than the slack, so that the two runs' saves cannot be
    # mistaken for each other.
    sleep "$(calc "$PROBE_SLACK - ($(now) - $killed) > 0 ? $PROBE_SLACK - ($(now) - $killed) : 0")"

    # Over a run without taps the rooms made at most the better income of the two for the whole time since the last
    # kill, away or not, and a cycle's worth that may have fallen due just before the kill: more would be time paid
    # twice.
    best=$(calc "$income > $last_income ? $income : $last_income")
    most=$(calc "$last_gold + $best * (($killed - $last_kill) * 1.01 + $LONGEST_CYCLE) + 1")
    ((kill == 1 || taps)) || holds "$gold <= $most" || fail "kill $kill left $gold gold where at most $most was made"

    printf 'kill %d after %.1fs%s: %.1fs lost, %s gold, %s a second\n' "$kill" "$played" \
        "$( ((taps)) && echo " of taps")" "$lost" "$gold" "$income"
    most_lost=$(calc "$lost > $most_lost ? $lost : $most_lost")
    total_lost=$(calc "$total_lost + $lost")
    last_gold=$gold last_income=$income last_kill=$killed
done

launch "$bin/vusk" --data-dir "$data" --size "${WIDTH}x$HEIGHT"
sleep 3
close_window
ended || fail "after the kills the game ended with status $?: $(said)"
grep '^vusk: ' "$log" >>"$scratch/errors" || true

[[ ! -s $scratch/errors ]] || fail "the game complained: $(sort -u "$scratch/errors" | tr '\n' ',')"
shopt -s nullglob
set_aside=("$data"/*.damaged* "$data"/*.kept*)
((${#set_aside[@]} == 0)) || fail "a save was set aside as damaged: ${set_aside[*]}"
printf '%d kills, %d while starting: at most %.1fs lost, %.1fs on average\n' "$kills" "$during_start" "$most_lost" \
    "$(calc "$total_lost / $kills")"
