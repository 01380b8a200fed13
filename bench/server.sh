#!/bin/bash
# Measures vusk-server under 64 kept-alive connections on loopback: on SQLite held to one core, beside nginx held to
# the same core and serving the same answers as static files in the same run; then one process on one core against
# two on two cores, on one PostgreSQL whose backends have cores of their own; and the game's upload of a full dungeon
# and its fights on SQLite and on PostgreSQL, on every core. The driver has cores of its own throughout, so that what
# it spends does not count against what it measures. It starts everything it measures in a temporary folder, on free
# loopback ports, and stops it all when it ends, however it ends.
#
# Usage: bench/server.sh [BIN_DIR]      (default build/release/bin; needs vusk-server and vusk-load in it)
# Environment: ROUNDS (3), REQUESTS per measurement (150000), TIME_LIMIT in seconds per measurement (20),
#              CONNECTIONS (64), FIGHT_PLAYERS (10000): the players, each with a dungeon, among whom matchmaking and
#              the fights' scores are measured (0 leaves the upload and the fights out);
#              SERVER_CORE (1) and SECOND_CORE (2): the cores of the server and of the pair's second process;
#              STORE_CORES (3-8): PostgreSQL's; DRIVER_CORES (9-14): the driver's;
#              BASELINE_BIN: another build's folder (the build before a change, say), whose one process and pair on
#              PostgreSQL are measured too, in each round right after this build's, on the same store.
# Needs nginx (the Debian package nginx-light is enough) and PostgreSQL 15 (postgresql), which the tests need too.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")

# The PostgreSQL half runs inside scripts/with-postgres, which calls this script again to do it.
if [[ ${1:-} == --postgres-part ]]; then
    part=postgres
    bin=$2
    folder=$3
else
    part=all
    bin=$(cd "${1:-$repo/build/release/bin}" && pwd)
    folder=$(mktemp -d /tmp/vusk-bench-server-XXXXXX)
fi
rounds=${ROUNDS:-3}
requests=${REQUESTS:-150000}
seconds=${TIME_LIMIT:-20}
connections=${CONNECTIONS:-64}
nginx=${NGINX:-/usr/sbin/nginx}
server_core=${SERVER_CORE:-1}
second_core=${SECOND_CORE:-2}
store_cores=${STORE_CORES:-3-8}
driver_cores=${DRIVER_CORES:-9-14}
load=(taskset -c "$driver_cores" "$bin/vusk-load")
# The cores that start_server holds the next server to; empty for every core.
pin=""

for program in vusk-server vusk-load; do
    [[ -x $bin/$program ]] || { echo "There is no $bin/$program: build it first." >&2; exit 1; }
done

# shellcheck source=bench/servers.sh
source "$here/servers.sh"
measured=""
stop() {
    stop_servers
    if [[ $part == all ]]; then
        rm -rf "$folder"
    fi
}
trap stop EXIT

# A loopback port that nothing answers on now.
free_port() {
    local port
    while true; do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return
        fi
    done
}

# Runs the driver while counting the processor time of the processes in $measured and their children; prints its
# line with a label before it, the processor time that each answer cost them, and the cores that they kept busy on
# average, and keeps the rate in $rate.
measure() {
    local label=$1
    shift
    local line before after requests_done
    # shellcheck disable=SC2086
    before=$(cpu_ticks $measured)
    # A run with refused answers still prints its figures, with their count; one that could not run stops the bench.
    line=$("${load[@]}" --connections "$connections" --requests "$requests" --seconds "$seconds" "$@") ||
        [[ $? == 1 ]] || exit 1
    # shellcheck disable=SC2086
    after=$(cpu_ticks $measured)
    rate=$(sed -E 's/.*rate=([0-9]+).*/\1/' <<<"$line")
    requests_done=$(sed -E 's/^requests=([0-9]+).*/\1/' <<<"$line")
    local cpu seconds_done
    seconds_done=$(sed -E 's/.*seconds=([0-9.]+).*/\1/' <<<"$line")
    cpu=$(awk -v n="$requests_done" -v s="$seconds_done" 'NR == FNR { was[$1] = $2; next } { used += $2 - was[$1] }
        END { printf "cpu_us=%.0f cores=%.1f", (n > 0 ? used * 10000 / n : 0), (s > 0 ? used / 100 / s : 0) }' \
        <(echo "$before") <(echo "$after"))
    printf '%-38s %s %s\n' "$label" "$line" "$cpu"
}

# A short run that is not reported, so that caches, pools and threads are warm before the clock counts.
warm() {
    "${load[@]}" --connections "$connections" --requests $((connections * 50)) --seconds 5 "$@" >/dev/null
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'
}

fight_players=${FIGHT_PLAYERS:-10000}

# Makes the players and their dungeons once for a store, with a short run of fights that is not reported.
seed_fights() {
    "${load[@]}" --connections "$connections" --requests $((connections * 2)) --seconds 5 --fights \
        --players "$fight_players" "$@" >/dev/null
}

# Rounds of matchmaking and scores, each connection a new player of its own among those made.
measure_fights() {
    local label=$1
    shift
    local round
    for ((round = 1; round <= rounds; ++round)); do
        warm --fights --players "$connections" "$@"
        measure "round $round $label" --fights --players "$connections" "$@"
    done
}

# A log-in, which writes a session; then reads: one that needs no session, one of the player's own state and the
# inbox, the game's most frequent call.
routes=(/user/login/login /time /user/state/load /inbox/v1.1/get)
route_flags() {
    case $1 in
        /user/login/login) echo "--route $1 --login" ;;
        /time) echo "--route $1" ;;
        *) echo "--route $1 --session" ;;
    esac
}

if [[ $part == postgres ]]; then
    postmaster=$(postmaster_pid)
    # The cluster's processes, and the backends that they start from now on, keep to cores of their own.
    for pid in $postmaster $(pgrep -P "$postmaster" || true); do
        taskset -a -p -c "$store_cores" "$pid" >/dev/null
    done
    echo "PostgreSQL on cores $store_cores: one process on core $server_core, and two on cores $server_core and" \
        "$second_core, $connections connections spread over them"
    builds=("$bin")
    if [[ -n ${BASELINE_BIN:-} ]]; then
        builds+=("$(cd "$BASELINE_BIN" && pwd)")
        echo "Each round measures this build, then the one in ${builds[1]} (\"before\")"
    fi
    this_bin=$bin
    for ((round = 1; round <= rounds; ++round)); do
        for bin in "${builds[@]}"; do
            which="" tag=""
            if [[ $bin != "$this_bin" ]]; then
                which=" before" tag=-before
            fi
            pin=$server_core
            start_server one "$folder/pg-one-$round$tag" --database "$VUSK_TEST_POSTGRES"
            one_pid=${pids[-1]}
            # The second process of the pair shares the first's store; each has a folder of its own for its lock.
            start_server a "$folder/pg-a-$round$tag" --database "$VUSK_TEST_POSTGRES"
            a_pid=${pids[-1]}
            pin=$second_core
            start_server b "$folder/pg-b-$round$tag" --database "$VUSK_TEST_POSTGRES"
            b_pid=${pids[-1]}
            pin=""
            for route in "${routes[@]}"; do
                # shellcheck disable=SC2046
                flags=($(route_flags "$route"))
                measured="$one_pid $postmaster"
                warm --secrets "$folder/secrets.json" --target "127.0.0.1:$one" "${flags[@]}"
                measure "round $round$which $route, one process" --secrets "$folder/secrets.json" \
                    --target "127.0.0.1:$one" "${flags[@]}"
                single=$rate
                measured="$a_pid $b_pid $postmaster"
                warm --secrets "$folder/secrets.json" --target "127.0.0.1:$a" --target "127.0.0.1:$b" "${flags[@]}"
                measure "round $round$which $route, two processes" --secrets "$folder/secrets.json" \
                    --target "127.0.0.1:$a" --target "127.0.0.1:$b" "${flags[@]}"
                echo "round $round$which $route: two processes do $(ratio "$rate" "$single") times one"
            done
            stop_servers
        done
    done
    bin=$this_bin
    ((fight_players > 0)) || exit 0
    echo "PostgreSQL, one process on every core, the upload of a full dungeon"
    start_server fight "$folder/pg-fight" --database "$VUSK_TEST_POSTGRES"
    measured="${pids[-1]} $postmaster"
    for ((round = 1; round <= rounds; ++round)); do
        warm --secrets "$folder/secrets.json" --target "127.0.0.1:$fight" --game /2/user/update \
            --body "$folder/dungeon.json"
        measure "round $round /2/user/update" --secrets "$folder/secrets.json" --target "127.0.0.1:$fight" \
            --game /2/user/update --body "$folder/dungeon.json"
    done
    echo "PostgreSQL, one process, matchmaking and fight scores among $fight_players players and their dungeons"
    seed_fights --secrets "$folder/secrets.json" --target "127.0.0.1:$fight"
    # The planner's figures of the tables just filled, as autovacuum would have them a minute later: without them it
    # sorts a faction's players for each matchmaking rather than walk their index.
    psql -X -q -d "$VUSK_TEST_POSTGRES" -c ANALYZE
    measure_fights "fights, one process" --secrets "$folder/secrets.json" --target "127.0.0.1:$fight"
    exit 0
fi

[[ -x $nginx ]] || { echo "There is no nginx at $nginx: install the package nginx-light, or set NGINX." >&2; exit 1; }
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; $rounds rounds of at most $requests requests" \
    "or $seconds s, $connections connections"

install -m 600 "$repo/content/online/secrets.json" "$folder/secrets.json"
# A full dungeon as the game uploads it: every location and room, defenders, traps and relics.
cat >"$folder/dungeon.json" <<'EOF'
{"ts": 1767000000.25, "loc": [[0, 1, 2, 3, 4, 5, 6, 7], [1, 2, 3, 4, 5, 6, 7, 8], [2, 3, 4, 5, 6, 7, 8, 9],
 [3, 4, 5, 6, 7, 8, 9, 10], [0, 0, 0, 0, 0, 0, 0, 0]], "dloc": 3, "lvl": 12,
 "mon": [{"id": "nuf_common_slime", "lvl": 10, "loc": 3, "rm": 0}, {"id": "rare_troll", "lvl": 4, "loc": 3, "rm": 7}],
 "tra": [{"id": "trap-slam", "lvl": 1, "loc": 3, "rm": 2}],
 "rel": [{"id": "gold_goblet", "lvl": 3}, {"id": "shard_crown", "lvl": 5}],
 "def_pow": 412, "dun_pow": 1900, "alias": "GOB KING", "fac": 2, "sub": true}
EOF

# nginx runs its workers as nobody when started as root, so they must be able to reach the files it serves.
chmod 711 "$folder"
mkdir -p "$folder/www" "$folder/nginx"
chmod 755 "$folder/www"
pin=$server_core
start_server sqlite_port "$folder/sqlite"
pin=""
sqlite_pid=${pids[-1]}
for route in "${routes[@]}"; do
    # shellcheck disable=SC2046
    "${load[@]}" --secrets "$folder/secrets.json" --target "127.0.0.1:$sqlite_port" $(route_flags "$route") \
        --once >"$folder/www/$(basename "$route").json"
done
chmod 644 "$folder/www/"*.json

nginx_port=$(free_port)
user_line=""
if ((EUID == 0)); then
    user_line="user nobody nogroup;"
fi
cat >"$folder/nginx/nginx.conf" <<EOF
$user_line
worker_processes 1;
daemon off;
pid $folder/nginx/nginx.pid;
error_log $folder/nginx/error.log;
events { worker_connections 1024; }
http {
    access_log off;
    keepalive_requests 10000000;
    keepalive_timeout 60s;
    default_type application/json;
    client_body_temp_path $folder/nginx/body;
    proxy_temp_path $folder/nginx/proxy;
    fastcgi_temp_path $folder/nginx/fastcgi;
    uwsgi_temp_path $folder/nginx/uwsgi;
    scgi_temp_path $folder/nginx/scgi;
    server {
        listen 127.0.0.1:$nginx_port;
        root $folder/www;
    }
}
EOF
taskset -c "$server_core" "$nginx" -c "$folder/nginx/nginx.conf" -p "$folder/nginx" 2>"$folder/nginx/start.log" &
pids+=($!)
nginx_pid=$!
for ((i = 0; i < 100; ++i)); do
    (exec 3<>"/dev/tcp/127.0.0.1/$nginx_port") 2>/dev/null && break
    sleep 0.05
done

echo "SQLite, one process on core $server_core, beside nginx on the same core serving each answer as a file"
for ((round = 1; round <= rounds; ++round)); do
    for route in "${routes[@]}"; do
        file=/$(basename "$route").json
        # shellcheck disable=SC2046
        flags=($(route_flags "$route"))
        warm --target "127.0.0.1:$nginx_port" --get "$file"
        measured=$nginx_pid
        measure "round $round nginx $file" --target "127.0.0.1:$nginx_port" --get "$file"
        static=$rate
        measured=$sqlite_pid
        warm --secrets "$folder/secrets.json" --target "127.0.0.1:$sqlite_port" "${flags[@]}"
        measure "round $round server $route" --secrets "$folder/secrets.json" --target "127.0.0.1:$sqlite_port" \
            "${flags[@]}"
        echo "round $round $route: the server does $(ratio "$rate" "$static") times nginx"
    done
done

if ((fight_players > 0)); then
    echo "SQLite, one process on every core, the upload of a full dungeon"
    start_server fight_port "$folder/sqlite-fight"
    measured=${pids[-1]}
    for ((round = 1; round <= rounds; ++round)); do
        warm --secrets "$folder/secrets.json" --target "127.0.0.1:$fight_port" --game /2/user/update \
            --body "$folder/dungeon.json"
        measure "round $round server /2/user/update" --secrets "$folder/secrets.json" \
            --target "127.0.0.1:$fight_port" --game /2/user/update --body "$folder/dungeon.json"
    done
    echo "SQLite, one process, matchmaking and fight scores among $fight_players players and their dungeons"
    seed_fights --secrets "$folder/secrets.json" --target "127.0.0.1:$fight_port"
    measure_fights "fights" --secrets "$folder/secrets.json" --target "127.0.0.1:$fight_port"
fi

"$repo/scripts/with-postgres" "$0" --postgres-part "$bin" "$folder"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) at the end"
