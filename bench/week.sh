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

# shellcheck source=bench/servers.sh
source "$here/servers.sh"
stop() {
    stop_servers
    if [[ $part != postgres-part ]]; then
        rm -rf "$folder"
    fi
}
trap stop EXIT

# Runs the driver with the flags given while counting the processor time of the processes in $measured, and says
# how many cores they kept busy on average.
drive() {
    local label=$1
    shift
    local before after started ended
    # shellcheck disable=SC2086
    before=$(total_ticks $measured)
    started=$(date +%s.%N)
    "$bin/vusk-load" --secrets "$folder/secrets.json" --connections "$connections" --players "$players" \
        --bots "$folder/players" --week "$@" | sed "s/^/$label /" ||
        echo "$label: the driver stopped, or some answers were not the ones asked for (above)"
    ended=$(date +%s.%N)
    # shellcheck disable=SC2086
    after=$(total_ticks $measured)
    echo "$label cores=$(awk -v t="$((after - before))" -v s="$started" -v e="$ended" \
        'BEGIN { printf "%.1f", t / 100 / (e - s) }') load=$(cut -d' ' -f1-3 /proc/loadavg)"
}

# Moves the clock of the server in the folder given to a day into the next period of the competitions' calendar,
# whose periods begin on Sundays and Wednesdays at noon UTC: a filling that a period's end cut through would have its
# first attacks refused once their tournament had ended.
into_a_period() {
    local day=86400 now since ends
    now=$(date +%s)
    # The calendar's weeks are counted from the first Sunday noon after 1970 began.
    since=$(((now - 3 * day - 12 * 3600) % (7 * day)))
    ends=$((now - since + 3 * day))
    if ((now >= ends)); then
        ends=$((now - since + 7 * day))
    fi
    "$bin/vusk-server" --data-dir "$1" clock "+$((ends + day - now))s" >/dev/null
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
    postmaster=$(postmaster_pid)
    measured="$a_pid $b_pid $postmaster"
    analyze=1
    into_a_period "$folder/pg-a"
    fill_and_play "postgres" --target "127.0.0.1:$a" --target "127.0.0.1:$b" --admin-token "$folder/pg-a/admin-token"
    exit 0
fi

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; $players players, $visits visits every six hours" \
    "for $days days at $rate a second, $connections connections"
install -m 600 "$repo/content/online/secrets.json" "$folder/secrets.json"
if [[ $part == sqlite || $part == all ]]; then
    start_server port "$folder/sqlite"
    measured=${pids[-1]}
    into_a_period "$folder/sqlite"
    fill_and_play "sqlite" --target "127.0.0.1:$port" --admin-token "$folder/sqlite/admin-token"
fi
if [[ $part == postgres || $part == all ]]; then
    "$repo/scripts/with-postgres" "$0" --postgres-part "$bin" "$folder"
fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) at the end"
