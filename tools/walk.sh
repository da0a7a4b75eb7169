#!/usr/bin/env bash
# Plays the new player's walk (tests/e2e/walk.input) with the offscreen
# renderer at every screen size the game is laid out for, each on a fresh
# data folder, and keeps one screenshot per screen:
#
#   tools/walk.sh [TOVRAN] [OUT_DIR] [SIZE...]
#
# TOVRAN defaults to build/debug/tovran, OUT_DIR to walk-shots; the sizes to
# 1280x720 1920x1080 720x1280 2400x1080. The pictures of size WxH land in
# OUT_DIR/WxH/, with that run's log (tovran.log); the sizes play two at a
# time. Exit code 1 when a step of a walk failed (see its log).
#
# The online panels talk to the leaderboard test server of TOVRAN's build
# folder (tests/programs/leaderboard-test-server, or the program named by
# LEADERBOARD_TEST_SERVER), started on a free loopback port for the walks;
# what it received lands in OUT_DIR/server.out.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tovran=$(realpath "${1:-$root/build/debug/tovran}")
out=$(realpath -m "${2:-walk-shots}")
shift $(($# > 2 ? 2 : $#))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1920x1080 720x1280 2400x1080)
script="$root/tests/e2e/walk.input"
server=${LEADERBOARD_TEST_SERVER:-$(dirname "$tovran")/tests/programs/leaderboard-test-server/leaderboard-test-server}
[ -x "$server" ] || {
    echo "walk: no leaderboard test server at $server (build the target leaderboard-test-server)" >&2
    exit 1
}
mkdir -p "$out"
"$server" --port 0 >"$out/server.out" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 100); do
    url=$(sed -n 's/^listening on //p' "$out/server.out" | head -1)
    [ -n "$url" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$url" ] || {
    echo "walk: the leaderboard test server did not start" >&2
    cat "$out/server.out" >&2
    exit 1
}

walk() {
    local size=$1 dir="$out/$1" data
    data=$(mktemp -d "${TMPDIR:-/tmp}/tovran-walk.XXXXXX")
    mkdir -p "$dir"
    # The script's screenshot steps name plain files: they land in $dir.
    local rc=0
    (cd "$dir" && timeout 3600 "$tovran" --seed 1 --size "$size" --screenshot "$dir/final.png" \
        --input "$script" --data-dir "$data" --server "$url" </dev/null >"$dir/stdout.txt" 2>&1) || rc=$?
    cp "$data/tovran.log" "$dir/tovran.log" 2>/dev/null || true
    rm -rf "$data"
    echo "walk $size: exit code $rc, $(ls "$dir"/[0-9]*.png 2>/dev/null | wc -l) screenshots in $dir"
    return "$rc"
}

failed=0
pids=()
for size in "${sizes[@]}"; do
    walk "$size" &
    pids+=($!)
    if [ ${#pids[@]} -ge 2 ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
