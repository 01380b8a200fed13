# shellcheck shell=bash
# What the server benches share: starting servers in the bench's folder and stopping them, and the processor time of
# the processes measured. The script that sources it sets $bin (where vusk-server is), $folder (its temporary folder,
# with secrets.json in it) and $repo, and may set $pin to the cores that the next server keeps to.

pids=()

# Starts a server in the folder given, with any further flags, and sets the variable named first to its port once
# it listens. It runs in the calling shell, not a subshell, so that the server is among those that stop_servers ends.
start_server() {
    local into=$1 dir=$2
    shift 2
    mkdir -p "$dir"
    local held=()
    if [[ -n ${pin:-} ]]; then
        held=(taskset -c "$pin")
    fi
    "${held[@]}" "$bin/vusk-server" --data-dir "$dir" --secrets "$folder/secrets.json" --content "$repo/content" \
        --listen 127.0.0.1:0 --idle-exit 0 "$@" >"$dir.log" 2>&1 &
    pids+=($!)
    local i
    for ((i = 0; i < 1200; ++i)); do
        if [[ -s $dir/port ]]; then
            printf -v "$into" '%s' "$(<"$dir/port")"
            return
        fi
        sleep 0.05
    done
    echo "The server in $dir did not start:" >&2
    cat "$dir.log" >&2
    exit 1
}

# Ends every process started here, and waits for each.
stop_servers() {
    local pid
    for pid in "${pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    pids=()
}

# The first process of the PostgreSQL cluster that scripts/with-postgres started.
postmaster_pid() {
    head -n 1 "${VUSK_TEST_POSTGRES##*host=}/data/postmaster.pid"
}

# The processor time, in ticks of 1/100 s, of the processes given and of their children (nginx's workers, the
# store's backends), as "pid ticks" lines.
cpu_ticks() {
    local pid
    for pid in "$@" $(for pid in "$@"; do pgrep -P "$pid" || true; done); do
        awk -v pid="$pid" '{ print pid, $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || true
    done
}

# The same, added up.
total_ticks() {
    cpu_ticks "$@" | awk '{ total += $2 } END { print total + 0 }'
}
