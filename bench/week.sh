#!/bin/bash
# Fills a vusk-server's store with players made through its own routes (an account, a log-in, the game server's
# log-in, an uploaded dungeon and a first attack each), and then plays a week of the server's clock among them: every
# six hours of the clock the next players in turn come back for a visit (the log-ins, the inbox and its messages
# marked read, the tournament's board, the timers, an attack, an assault, an upload), at a rate of visits a second.
# It reports each route's latencies for the filling and for the week: on SQLite with one process, and then on one
# PostgreSQL with two processes that the players are spread over. Everything runs on loopback ports in a temporary
# folder, and is stopped when it ends, however it ends.
#
# Usage: bench/week.sh [BIN_DIR] [sqlite|postgres|all]   (default build/release/bin and all)
# Environment: PLAYERS (100000), VISITS at each six hours (1000), RATE of visits a second (50), DAYS (7),
#              CONNECTIONS (64).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")

if [[ ${1:-} == --postgres-part ]]; then
    part=postgres-part
    bin=$2
    folder=$3
else
    bin=$(cd "${1:-$repo/build/release/bin}" && pwd)
    part=${2:-all}
    folder=$(mktemp -d /tmp/vusk-bench-week-XXXXXX)
fi
players=${PLAYERS:-100000}
visits=${VISITS:-1000}
rate=${RATE:-50}
days=${DAYS:-7}
connections=${CONNECTIONS:-64}

for program in vusk-server vusk-load; do
    [[ -x $bin/$program ]] || { echo "There is no $bin/$program: build it first." >&2; exit 1; }
done

pids=()
stop() {
    local pid
    for pid in "${pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [[ $part != postgres-part ]]; then
        rm -rf "$folder"
    fi
}
trap stop EXIT

# Starts a server in the folder given, with any further flags, and sets the variable named first to its port once
# it listens.
start_server() {
    local into=$1 dir=$2
    shift 2
    mkdir -p "$dir"
    "$bin/vusk-server" --data-dir "$dir" --secrets "$folder/secrets.json" --content "$repo/content" \
        --listen 127.0.0.1:0 --idle-exit 0 "$@" >"$dir.log" 2>&1 &
    pids+=($!)
    local i
    for ((i = 0; i < 600; ++i)); do
        if [[ -s $dir/port ]]; then
            printf -v "$into" '%s' "$(<"$dir/port")"
            return
        fi
        sleep 0.1
    done
    echo "The server in $dir did not start:" >&2
    cat "$dir.log" >&2
    exit 1
}

# The processor time, in ticks of 1/100 s, of the processes given and of their children.
ticks() {
    local pid total=0 tick
    for pid in "$@" $(for pid in "$@"; do pgrep -P "$pid" || true; done); do
        tick=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
        total=$((total + tick))
    done
    echo "$total"
}

# Runs the driver with the flags given while counting the processor time of the processes in $measured, and says
# how many cores they kept busy on average.
drive() {
    local label=$1
    shift
    local before after started ended
    # shellcheck disable=SC2086
    before=$(ticks $measured)
    started=$(date +%s.%N)
    "$bin/vusk-load" --secrets "$folder/secrets.json" --connections "$connections" --players "$players" \
        --bots "$folder/players" --week "$@" | sed "s/^/$label /" ||
        echo "$label: the driver stopped, or some answers were not the ones asked for (above)"
    ended=$(date +%s.%N)
    # shellcheck disable=SC2086
    after=$(ticks $measured)
    echo "$label cores=$(awk -v t="$((after - before))" -v s="$started" -v e="$ended" \
        'BEGIN { printf "%.1f", t / 100 / (e - s) }') load=$(cut -d' ' -f1-3 /proc/loadavg)"
}

# Fills the store once, then plays the week on it.
fill_and_play() {
    local label=$1
    shift
    rm -f "$folder/players"
    drive "$label" --visits 0 "$@"
    if [[ -n ${analyze:-} ]]; then
        # The planner's figures of the tables just filled, as autovacuum would have them soon after.
        psql -X -q -d "$VUSK_TEST_POSTGRES" -c ANALYZE
    fi
    drive "$label" --visits "$visits" --rate "$rate" --days "$days" "$@"
}

if [[ $part == postgres-part ]]; then
    start_server a "$folder/pg-a" --database "$VUSK_TEST_POSTGRES"
    a_pid=${pids[-1]}
    start_server b "$folder/pg-b" --database "$VUSK_TEST_POSTGRES"
    b_pid=${pids[-1]}
    postmaster=$(head -n 1 "${VUSK_TEST_POSTGRES##*host=}/data/postmaster.pid")
    measured="$a_pid $b_pid $postmaster"
    analyze=1
    fill_and_play "postgres" --target "127.0.0.1:$a" --target "127.0.0.1:$b" --admin-token "$folder/pg-a/admin-token"
    exit 0
fi

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; $players players, $visits visits every six hours" \
    "for $days days at $rate a second, $connections connections"
install -m 600 "$repo/content/online/secrets.json" "$folder/secrets.json"
if [[ $part == sqlite || $part == all ]]; then
    start_server port "$folder/sqlite"
    measured=${pids[-1]}
    fill_and_play "sqlite" --target "127.0.0.1:$port" --admin-token "$folder/sqlite/admin-token"
fi
if [[ $part == postgres || $part == all ]]; then
    "$repo/scripts/with-postgres" "$0" --postgres-part "$bin" "$folder"
fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) at the end"
