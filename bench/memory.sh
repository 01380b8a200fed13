#!/bin/bash
# The peak of memory of a played minute in a real window, with software GL, and what holds it:
#   bench/memory.sh BIN_FOLDER [OTHER_BIN_FOLDER...]
# Plays $ROUNDS rounds (4), each build in turn in every round and each game a new one, for $PLAY_SECONDS (60) of the
# taps of bench/window.sh. For every game it prints the peak (VmHWM) and what lay in memory when it was sampled at
# its highest: the heap (malloc's main heap, the arenas of the other threads, and the large blocks mapped on their
# own, where software GL's copies of the pages lie), mapped files (libraries, software GL's among them, and others)
# and thread stacks. Then the median of each build.
# With HEAPTRACK=1 every game runs under heaptrack (apt-get install heaptrack first), which slows it, and the heap at
# its own peak is given by what holds it as well.
set -euo pipefail

rounds=${ROUNDS:-4}
play_seconds=${PLAY_SECONDS:-60}
bins=()
for folder in "$@"; do
    bins+=("$(realpath "$folder")")
done
if ((${#bins[@]} == 0)); then
    echo "usage: bench/memory.sh BIN_FOLDER [OTHER_BIN_FOLDER...]" >&2
    exit 2
fi
scratch=$(mktemp -d)
source "$(dirname "$0")/display.sh"
trap 'kill $(jobs -p) 2>/dev/null || true; wait; end_server; rm -rf "$scratch"' EXIT

# Resident memory by kind, in MB, from a copy of /proc/PID/smaps. Anonymous mappings are told apart by their shape:
# malloc's arenas begin on a 64 MiB boundary, and a thread's stack lies right after its guard page.
split_resident() {
    awk '
        function flush() {
            if (range == "") return
            kind = "other"
            if (path == "[heap]") kind = "heap_main"
            else if (path == "[stack]") kind = "stacks"
            else if (path ~ /\.so/) kind = "files_libraries"
            else if (path ~ /^\//) kind = "files_other"
            else if (path != "") kind = "other"
            else if (perms ~ /x/) kind = "code"
            else if (substr(start, length(start) - 5) == "000000" && substr(start, length(start) - 6, 1) ~ /[048c]/)
                kind = "heap_arenas"
            else if (afterGuard) kind = "stacks"
            else kind = "heap_mapped"
            kb[kind] += rss
        }
        $1 ~ /^[0-9a-f]+-[0-9a-f]+$/ {
            flush()
            split($1, bounds, "-")
            afterGuard = lastPerms == "---p" && lastEnd == bounds[1]
            start = bounds[1]; perms = $2; path = $6; range = $1; rss = 0
            lastPerms = perms; lastEnd = bounds[2]
            next
        }
        $1 == "Rss:" { rss = $2 }
        END {
            flush()
            split("heap_main heap_arenas heap_mapped files_libraries files_other stacks code other", kinds, " ")
            for (i = 1; i in kinds; ++i) printf "%s=%.1f ", kinds[i], kb[kinds[i]] / 1024
            printf "\n"
        }' "$1"
}

# What the heap held at its peak, by owner, in MB, from heaptrack's stacks at that moment.
heap_owners() {
    heaptrack_print -f "$1" -p 0 -a 0 -T 0 --flamegraph-cost-type peak -F "$1.stacks" >/dev/null 2>&1
    awk '{
        bytes = $NF
        $NF = ""
        owner = "other"
        if ($0 ~ /GlTexture::/) owner = "software_gl_pages"
        else if ($0 ~ /GlDevice|GlPainter|GlProgram/) owner = "software_gl_other"
        else if ($0 ~ /MipLevels|TexturePreparer|PreparedLevels|Texture::Levels/) owner = "pages_made_ahead"
        else if ($0 ~ /GlyphAtlas|Typeface|Font::/) owner = "text"
        else if ($0 ~ /DocumentReader/) owner = "content_read_ahead"
        else if ($0 ~ /YamlReader|ContentValue|Content::/) owner = "content"
        else if ($0 ~ /TreeBuilder|Node::Create/) owner = "scene_trees"
        else if ($0 ~ /OpenAL|AudioClip|alcCreateContext/) owner = "sound"
        held[owner] += bytes
        total += bytes
    } END {
        printf "heap_at_its_peak=%.1f ", total / 1048576
        n = split("software_gl_pages software_gl_other pages_made_ahead text content_read_ahead content scene_trees sound other", owners, " ")
        for (i = 1; i <= n; ++i) printf "%s=%.1f ", owners[i], held[owners[i]] / 1048576
        printf "\n"
    }' "$1.stacks"
}

# Plays one new game of the build in $1 and prints its figures; $2 names its files.
play() {
    local bin=$1 run=$2 wrapper=() game rss best=0
    mkdir -p "$run"
    export XDG_DATA_HOME=$run/home
    if [[ ${HEAPTRACK:-} == 1 ]]; then
        wrapper=(heaptrack -o "$run/heap")
    fi
    "${wrapper[@]}" "$bin/vusk" --data-dir "$run/data" >"$run/log" 2>&1 &
    local started=$!
    game=$started
    if ((${#wrapper[@]} > 0)); then
        eventually pgrep -f "^$bin/vusk --data-dir $run/data"
        game=$(pgrep -f "^$bin/vusk --data-dir $run/data")
    fi
    find_window "$game"
    (
        while rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status" 2>/dev/null) && [[ -n $rss ]]; do
            if ((rss > best)); then
                best=$rss
                cp "/proc/$game/smaps" "$run/smaps.new" 2>/dev/null && mv "$run/smaps.new" "$run/smaps"
            fi
            sleep 0.2
        done
    ) &
    local sampler=$!
    look_round "$play_seconds"
    local peak
    peak=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game/status")
    xdotool key --window "$window" alt+F4
    for _ in $(seq 100); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$game" 2>/dev/null; then
        echo "the game did not close within 20 s" >&2
        kill "$game"
    fi
    wait "$started" || echo "the game ended with status $?" >&2
    wait "$sampler" || true
    end_server
    if grep '^vusk: ' "$run/log" >&2; then
        echo "the game complained" >&2
    fi
    echo "$peak" >>"$scratch/peaks.$3"
    echo "$(basename "$(dirname "$bin")")/$(basename "$bin") peak=$peak load=$(cut -d' ' -f1 /proc/loadavg)" \
        "$(split_resident "$run/smaps")"
    if [[ ${HEAPTRACK:-} == 1 ]]; then
        echo "    $(heap_owners "$(ls "$run"/heap*)")"
    fi
}

start_display
for ((round = 1; round <= rounds; ++round)); do
    for index in "${!bins[@]}"; do
        play "${bins[$index]}" "$scratch/round$round-$index" "$index"
    done
done
for index in "${!bins[@]}"; do
    echo "${bins[$index]}: median peak $(sort -n "$scratch/peaks.$index" | awk '{v[NR] = $1} END {
        print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) " MB of " NR}')"
done
