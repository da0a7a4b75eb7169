#!/usr/bin/env bash
# Plays an input script in the game and checks the outcome, for the e2e_*
# tests. Runs in a fresh temporary folder (the script's screenshots land
# there) with its own data folder, without stdin.
#
#   run_script.sh MODE TOVRAN PNG_STATS SCRIPT [GAME ARGS...]
#
# A file SCRIPT.log-expect beside a script.input names log lines the run
# must have written. With E2E_SERVER set to the leaderboard test server
# program, the server is started on a free loopback port for the run, the
# game is given it with --server and must have sent it requests.
#
# MODE is one of
#   headless   tovran --headless: the script must end with exit code 0
#   offscreen  tovran --screenshot: also its pictures must be drawn frames
#   xvfb       a real window on an Xvfb server this script starts (and stops
#              on every path): exit code 0 and drawn frames of the window's size
set -euo pipefail

mode=$1
tovran=$(realpath "$2") pngstats=$(realpath "$3") script=$(realpath "$4")
shift 4
width=1280 height=720

work=$(mktemp -d "${TMPDIR:-/tmp}/tovran-e2e.XXXXXX")
xvfb_pid="" server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "e2e: $*" >&2
    exit 1
}

# Starts Xvfb on the first free display from 90 on, with a fresh cookie.
start_xvfb() {
    command -v Xvfb >/dev/null || fail "Xvfb is not installed (Debian packages xvfb and xauth)"
    command -v xauth >/dev/null || fail "xauth is not installed"
    export XAUTHORITY="$work/Xauthority"
    : >"$XAUTHORITY"
    local n tries
    for n in $(seq 90 189); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        xauth -q -f "$XAUTHORITY" add ":$n" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
        Xvfb ":$n" -screen 0 "${width}x${height}x24" -auth "$XAUTHORITY" -nolisten tcp \
            >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        # Up to 10 s for the server to take connections; another test may
        # have taken the display in the meantime: then try the next one.
        for tries in $(seq 100); do
            if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
            # The display is ours only when the lock names our server: two
            # tests starting at once can race for the same number.
            if [ -S "/tmp/.X11-unix/X$n" ] &&
                [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
    cat "$work/xvfb.log" >&2 || true
    fail "could not start Xvfb"
}

# Starts the leaderboard test server on a free loopback port; sets server_url.
start_server() {
    "$1" --port 0 >"$work/server.out" 2>&1 &
    server_pid=$!
    local tries
    for tries in $(seq 100); do
        server_url=$(sed -n 's/^listening on //p' "$work/server.out" | head -1)
        [ -n "$server_url" ] && return 0
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/server.out" >&2 || true
    fail "the leaderboard test server did not start"
}

args=(--input "$script" --data-dir "$work/data" "$@")
if [ -n "${E2E_SERVER:-}" ]; then
    start_server "$E2E_SERVER"
    args+=(--server "$server_url")
fi
case "$mode" in
    headless) args+=(--headless) ;;
    offscreen) args+=(--screenshot "$work/final.png" --size "${width}x${height}") ;;
    xvfb)
        unset WAYLAND_DISPLAY SDL_VIDEODRIVER
        # The X libraries SDL loads at run time and unloads at exit keep a few
        # small allocations that the leak checker cannot attribute; the same
        # script's headless and offscreen runs check the game for leaks.
        export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
        start_xvfb
        args+=(--size "${width}x${height}")
        ;;
    *) fail "unknown mode '$mode'" ;;
esac

cd "$work"
rc=0
# A long script (the walk) sets E2E_RUN_SECONDS above the usual two minutes.
timeout "${E2E_RUN_SECONDS:-120}" "$tovran" "${args[@]}" </dev/null || rc=$?
[ "$rc" -eq 0 ] || fail "tovran ${args[*]} exited with $rc"

# Every picture the script wrote is a drawn frame of the window's size.
shots=$(grep -E '^[[:space:]]*screenshot[[:space:]]' "$script" | awk '{print $2}' || true)
if [ "$mode" != headless ]; then
    for shot in $shots; do
        [ -f "$shot" ] || fail "the script's screenshot $shot was not written"
        read -r w h lit < <("$pngstats" "$shot") || fail "cannot read $shot"
        [ "$w" -eq "$width" ] && [ "$h" -eq "$height" ] ||
            fail "$shot is ${w}x${h}, not ${width}x${height}"
        # Over a tenth of the pixels drawn, not a black frame.
        [ "$lit" -gt $((width * height / 10)) ] || fail "$shot is nearly black ($lit lit pixels)"
        echo "e2e: $shot ${w}x${h}, $lit pixels lit"
    done
fi
# SCRIPT.log-expect (optional): lines "COUNT TEXT"; at least COUNT lines of
# the run's log must contain TEXT.
expect="${script%.input}.log-expect"
if [ -f "$expect" ]; then
    while read -r count text; do
        case "$count" in '' | '#'*) continue ;; esac
        got=$(grep -cF -- "$text" "$work/data/tovran.log" || true)
        [ "$got" -ge "$count" ] || fail "the log has $got lines with '$text', expected $count or more"
        echo "e2e: $got log lines with '$text'"
    done <"$expect"
fi
if [ -n "$server_pid" ]; then
    # Every line after the first is a message the server received.
    received=$(($(wc -l <"$work/server.out") - 1))
    [ "$received" -gt 0 ] || fail "the game sent the leaderboard test server nothing"
    echo "e2e: the leaderboard test server received $received messages"
fi
echo "e2e: $mode run of $(basename "$script") passed"
