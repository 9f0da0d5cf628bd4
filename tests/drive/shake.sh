#!/usr/bin/env bash
# Shakes the real client: the monkey's random taps, drags and back keys, from the lobby, the workbench, the lab, a
# story as it plays, the shop, the mailbox, the friend screen and inside the first stage's battle, over many seeds, a
# few runs at a time.
#   shake.sh DRIVE [ACTIONS] [SEEDS] [JOBS]
# ACTIONS in all (100000 by default) are shared out over SEEDS seeds (20) and the starting places. Each run leaves
# its output, and on a failure its picture and objects, in a folder of its own under shake/ in the current folder; the
# script fails if any run did, and names them.
set -uo pipefail
drive=$(realpath "$1")
actions=${2:-100000}
seeds=${3:-20}
jobs=${4:-3}
journeys=$(realpath "$(dirname "$0")/../journeys")
out=$(realpath -m shake)
mkdir -p "$out"
places=(lobby workbench lab story shop mail friends battle)
runs=$((seeds * ${#places[@]}))
# The actions that do not share out evenly go one each to the first runs, so that all of them are played.
each=$((actions / runs))
extra=$((actions % runs))

# The journeys monkey_PLACE lead to the starting places; their short monkey gives way to this run's.
play() {
    local place=$1 seed=$2 count=$3
    local name="monkey_${place}_${seed}"
    mkdir -p "$out/$name"
    if (cd "$journeys" && { grep -v '^monkey ' "monkey_$place.journey"; echo "monkey $count"; } |
        "$drive" --seed "$seed" --tutorial-done --out "$out/$name" - >"$out/$name/output.txt" 2>&1); then
        echo "$name: passed"
    else
        echo "$name: FAILED: $(grep -m 1 'corvane-drive:' "$out/$name/output.txt")"
    fi
}
export -f play
export drive journeys out

run=0
for seed in $(seq 1 "$seeds"); do
    for place in "${places[@]}"; do
        echo "$place $seed $((each + (run < extra ? 1 : 0)))"
        run=$((run + 1))
    done
done | xargs -P "$jobs" -L 1 bash -c 'play "$0" "$1" "$2"' | tee "$out/summary.txt"
! grep -q FAILED "$out/summary.txt"
