#!/usr/bin/env bash
# Runs a touch script on the browser build in headless Chromium (drive.js),
# then checks the run's log from the page's storage against LOG_EXPECT:
# lines "COUNT TEXT" (at least COUNT log lines contain TEXT). With SERVER
# (the leaderboard test server program) the page's leaderboard client talks
# to it on loopback over the browser's WebSocket.
#   run_touch.sh PAGE_DIR SCRIPT LOG_EXPECT OUT_DIR [SERVER]
set -euo pipefail
page=$1 script=$2 expect=$3 out=$4 server=${5:-}
rm -rf "$out" && mkdir -p "$out"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [ -n "$server" ]; then
    "$server" --port 0 >"$out/server.out" 2>&1 &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        grep -q '^listening on ' "$out/server.out" && break
        sleep 0.1
    done
    TOVRAN_WEB_SERVER=$(sed -n 's/^listening on //p' "$out/server.out" | head -1)
    [ -n "$TOVRAN_WEB_SERVER" ] || { echo "the leaderboard test server did not start" >&2; exit 1; }
    export TOVRAN_WEB_SERVER
fi
node "$(dirname "$0")/drive.js" "$page" "$script" "$out"
bad=0
while read -r count text; do
    case $count in '#'* | '') continue ;; esac
    got=$(grep -cF -- "$text" "$out/tovran.log" || true)
    if [ "$got" -lt "$count" ]; then
        echo "log: '$text' $got times, expected at least $count" >&2
        bad=1
    fi
done <"$expect"
[ $bad = 0 ] || exit 1
echo "pictures in $out"
