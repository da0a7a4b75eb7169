#!/usr/bin/env bash
# Plays the simulator's run of one seed by pointer in the game, for the
# e2e_bot_* tests: tovran-sim plays the seed and writes its interface action
# log and the input script of the bot's decisions; the game plays that script
# headless from a fresh data folder (run_script.sh) and writes its own action
# log; the two logs must be the same, line for line.
#
#   bot_script.sh SIM TOVRAN PNG_STATS CONTENT SEED CHARACTER RESULT [TAIL]
#
# RESULT is the result the simulator's run must have ("win" or "lose"), so a
# change of the rules that changes the run is seen here and not as a puzzling
# difference of the logs. TAIL (optional) is an input script appended to the
# generated one (the steps after the score panel); a TAIL.log-expect beside it
# names log lines the game's run must have written.
set -euo pipefail

sim=$(realpath "$1") tovran=$(realpath "$2") pngstats=$(realpath "$3") content=$(realpath "$4")
seed=$5 character=$6 result=$7 tail=${8:-}
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d "${TMPDIR:-/tmp}/tovran-bot.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

fail() {
    echo "e2e: $*" >&2
    exit 1
}

script="$work/bot_${character}_${seed}.input"
"$sim" --seed "$seed" --runs 1 --character "$character" --content "$content" \
    --action-log "$work/sim.actions" --script "$script" >"$work/sim.out" 2>"$work/sim.err" ||
    { cat "$work/sim.out" "$work/sim.err" >&2; fail "tovran-sim failed for seed $seed"; }
cat "$work/sim.err" >&2
grep -q "\"result\":\"$result\"" "$work/sim.out" ||
    { cat "$work/sim.out" >&2; fail "the simulator's run of seed $seed is not a $result"; }
# A decision the script cannot make by pointer would play another run.
! grep -q "cannot be made by pointer" "$work/sim.err" ||
    fail "the script of seed $seed has decisions no pointer can make"
# E2E_SCRIPT_MUST_HAVE: a step the seed is chosen for (a choice window, say),
# so a change of the rules that loses it fails here.
if [ -n "${E2E_SCRIPT_MUST_HAVE:-}" ]; then
    grep -qF -- "$E2E_SCRIPT_MUST_HAVE" "$script" ||
        fail "the script of seed $seed has no step '$E2E_SCRIPT_MUST_HAVE'"
fi
expect="${script%.input}.log-expect"
if [ -n "$tail" ]; then
    cat "$tail" >>"$script"
    [ ! -f "${tail%.input}.log-expect" ] || cp "${tail%.input}.log-expect" "$expect"
fi
# The game's run ends with the simulator's score.
score=$(sed -n 's/.*"score":\([0-9]*\).*/\1/p' "$work/sim.out" | head -1)
echo "1 score $score in " >>"$expect"
echo "quit" >>"$script"
echo "e2e: $(grep -c . "$script") script lines for seed $seed, character $character"

E2E_RUN_SECONDS=${E2E_RUN_SECONDS:-900} "$here/run_script.sh" headless "$tovran" "$pngstats" \
    "$script" --seed "$seed" --action-log "$work/game.actions"

if ! diff -u "$work/sim.actions" "$work/game.actions" >"$work/actions.diff"; then
    head -60 "$work/actions.diff" >&2
    fail "the game's interface actions differ from the simulator's ($(grep -c . "$work/sim.actions") and $(grep -c . "$work/game.actions") lines)"
fi
echo "e2e: $(grep -c . "$work/game.actions") interface actions alike in the simulator and the game"
