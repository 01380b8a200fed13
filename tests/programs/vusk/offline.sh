#!/bin/bash
# With --offline the game plays as a device without a network would: beside a running server it sends that server
# nothing, while the same game without the flag reaches it.
source "$(dirname "$0")/common.sh"

readonly DISPLAY_WIDTH=400 DISPLAY_HEIGHT=600 SIZE=240x426
log=$scratch/log server_log=$scratch/server.log

said() { tr '\n' ',' <"$log" || true; }
# Each call that reaches the server is a line of its log.
calls() { grep -c 'POST /' "$server_log" || true; }

mkdir "$scratch/server"
"$bin/vusk-server" --data-dir "$scratch/server" --listen 127.0.0.1:0 --log-requests --idle-exit 0 >"$server_log" 2>&1 &
server=$!
eventually test -s "$scratch/server/port"
url=http://127.0.0.1:$(<"$scratch/server/port")
start_display

launch "$bin/vusk" --offline --server "$url" --data-dir "$scratch/offline" --size "$SIZE"
# Longer than the client waits between two tries to reach the platform.
sleep 12
kill -0 "$game" 2>/dev/null || fail "the game ended offline: $(said)"
# The game says what keeps it from playing in lines of its own.
! grep -q '^vusk: ' "$log" || fail "the offline game could not play: $(grep '^vusk: ' "$log" | head -3)"
(($(calls) == 0)) || fail "an offline game reached the server: $(grep 'POST /' "$server_log" | head -3)"
close_window
ended || fail "the offline game ended with status $?: $(said)"

launch "$bin/vusk" --server "$url" --data-dir "$scratch/online" --size "$SIZE"
eventually grep -q 'POST /handshake' "$server_log"
close_window
ended || fail "the online game ended with status $?: $(said)"

kill "$server"
wait "$server" || true
echo "offline: nothing sent in 12 seconds of play; online: $(calls) calls"
