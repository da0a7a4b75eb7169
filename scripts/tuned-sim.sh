#!/usr/bin/env bash
# Builds tovran-sim and its benchmark (bench_sim_runs) tuned by GCC on the
# simulator's own runs: a first build records where the rules spend their
# branches and calls while it plays seeded runs of every character, and a
# second build lays the code out by that record and optimises across files.
# The tuned programs give the same lines for the same seeds; they only run
# faster. The training seeds lie apart from the ones the checks and the
# benchmark measure. The programs are built for this machine's processor (they
# may not start on an older one); floating-point sums and products are still
# rounded one by one, so the results do not depend on the processor. They are
# linked to run at a fixed address rather than anywhere in memory: their jump
# tables and the addresses of their own data are then plain constants, which
# is worth about 1 % more runs per second. The price is that the programs
# themselves are not placed at a random address each time they start. Vector
# code for a loop pays only when the loop runs long enough to cover the checks
# and the leftover loop set up around it, and the rules' loops are mostly
# short: a loop is only turned into vector code where it needs neither, which
# is worth about 1 % more again.
#
#   scripts/tuned-sim.sh [BUILD_DIR]     (build/sim-tuned unless named)
#
# Afterwards: BUILD_DIR/tovran-sim and BUILD_DIR/bench/bench_sim_runs.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/sim-tuned}
jobs=$(nproc 2>/dev/null || echo 4)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVRAN_BUILD_TESTS=OFF)
machine="-march=native -ffp-contract=off -fvect-cost-model=very-cheap -fno-plt -fno-pie"

# A profile belongs to the objects it was recorded from: start clean.
rm -rf "$dir"
cmake -S . -B "$dir" "${common[@]}" \
    -DCMAKE_CXX_FLAGS="$machine -fprofile-generate -fprofile-update=single -DTOVRAN_PROFILE_TRAINING" \
    -DCMAKE_EXE_LINKER_FLAGS="-no-pie -fprofile-generate" >/dev/null
cmake --build "$dir" -j "$jobs" --target tovran-sim
for character in 65 86 109; do
    "$dir/tovran-sim" --seed 100001 --runs 300 --character "$character" --content content \
        --jobs "$jobs" >/dev/null
done

# The training build's own switch leaves the simulator's main file, so its
# recorded profile no longer matches that file: it is left unused, not an error.
cmake -S . -B "$dir" "${common[@]}" \
    -DCMAKE_CXX_FLAGS="$machine -fprofile-use -fprofile-partial-training -Wno-missing-profile -Wno-coverage-mismatch" \
    -DCMAKE_EXE_LINKER_FLAGS="-no-pie" -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON >/dev/null
cmake --build "$dir" -j "$jobs" --target tovran-sim bench_sim_runs
echo "tuned-sim: $dir/tovran-sim and $dir/bench/bench_sim_runs"
