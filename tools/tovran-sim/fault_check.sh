#!/bin/bash
# A worker that dies in the middle of a run (killed, as a crash would end it)
# and one that stops (stopped, as a hang would) lose that run only: each is
# reported with its own line, the runs after it are played by a new worker,
# and the save folder the lost run left behind is removed by the simulator.
#   fault_check.sh SIM CONTENT
set -u
sim="$1"
content="$2"
shm=/dev/shm
[ -d "$shm" ] || { echo "no /dev/shm here; nothing to check"; exit 0; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# The simulator gets a session of its own. A stopped process in a process
# group that loses its last parent outside it (ctest left running in the
# background by a shell that has exited) is sent a hangup by the kernel, which
# would end the stopped worker as a crash. setsid does not fork here, as a
# background job of a script is never its group's leader, so $! is the
# simulator.
start_sim() {
    setsid "$sim" --seed 1 --runs "$runs" --jobs 1 --timeout 4 --content "$content" >"$out" 2>/dev/null &
    sim_pid=$!
}

# A worker of this simulator in the middle of a run: its run's save folder,
# named by its process number, exists.
running_worker() {
    local pid
    for pid in $(pgrep -P "$sim_pid"); do
        if ls -d "$shm"/tovran-sim-$(printf '%010d' "$pid")-* >/dev/null 2>&1; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

wait_worker() {
    local not="$1"
    while kill -0 "$sim_pid" 2>/dev/null; do
        local pid
        if pid=$(running_worker) && [ "$pid" != "$not" ]; then
            echo "$pid"
            return 0
        fi
        sleep 0.01
    done
    return 1
}

# A run of the small content takes about a millisecond in a release build,
# and this script only looks every ten, later on a busy machine: the runs may
# end before it has seen both workers. Then the simulator has done nothing
# wrong, and the check starts again with ten times the runs. 100 is enough for
# a debug build, where a run takes longer.
hung=""
for runs in 100 1000 10000; do
    start_sim
    if crashed=$(wait_worker none); then
        kill -KILL "$crashed"
        hung=$(wait_worker "$crashed") && break
    fi
    wait "$sim_pid"
    echo "the runs ended before two workers were seen; again with more runs"
    hung=""
done
[ -n "$hung" ] || { echo "no two workers were seen playing"; exit 1; }
kill -STOP "$hung"
wait "$sim_pid"
status=$?

fail=0
cat "$out"
[ "$status" -ne 0 ] || { echo "FAIL: lost runs were reported as success"; fail=1; }
grep -q '"result":"crash"' "$out" || { echo "FAIL: no crash line"; fail=1; }
grep -q '"result":"hang"' "$out" || { echo "FAIL: no hang line"; fail=1; }
[ "$(grep -c '^{"seed"' "$out")" -eq "$runs" ] || { echo "FAIL: not one line per run"; fail=1; }
grep -q "^$((runs - 2)) passed, 2 failed\$" "$out" || { echo "FAIL: not the two lost runs alone"; fail=1; }
for pid in "$crashed" "$hung"; do
    left=$(ls -d "$shm"/tovran-sim-$(printf '%010d' "$pid")-* 2>/dev/null)
    [ -z "$left" ] || { echo "FAIL: save folder left behind: $left"; fail=1; }
done
kill -KILL "$hung" 2>/dev/null
exit $fail
