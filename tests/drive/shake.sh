#!/usr/bin/env bash
# Shakes the real client: the monkey's random taps, drags and back keys, from the lobby, the workbench, the lab, a
# story as it plays, the shop, the mailbox, the friend screen and inside the first stage's battle, over many seeds, a
# few runs at a time.
#   [PLACES="lobby shop ..."] [DRIVE_OPTIONS="--drawn ..."] shake.sh DRIVE [ACTIONS] [SEEDS] [JOBS] [FIRST]
# ACTIONS in all (100000 by default) are shared out over SEEDS seeds (20, from FIRST, 1 by default) and the starting
# places (all eight unless PLACES names some); DRIVE_OPTIONS go to every run's driver, such as --drawn, which draws
# each frame as the window would. Each run leaves the journey it played, its output, its exit status and highest
# memory, and on a failure its picture and objects, in a folder of its own under shake/ in the current folder; the
# script fails if any run did, and names them with why.
set -uo pipefail
drive=$(realpath "$1")
actions=${2:-100000}
seeds=${3:-20}
jobs=${4:-3}
first=${5:-1}
journeys=$(realpath "$(dirname "$0")/../journeys")
out=$(realpath -m shake)
DRIVE_OPTIONS=${DRIVE_OPTIONS:-}
mkdir -p "$out"
# shellcheck disable=SC2206 # the places are words
places=(${PLACES:-lobby workbench lab story shop mail friends battle})
runs=$((seeds * ${#places[@]}))
# The actions that do not share out evenly go one each to the first runs, so that all of them are played.
each=$((actions / runs))
extra=$((actions % runs))

# Why a run that failed ended: the driver's own line, a sanitizer's report, or else how the process ended, so that
# a run stopped from outside (a signal, the kernel's out-of-memory killer) does not fail without a word.
why() {
    local folder=$1 status=$2 since=$3
    local line
    line=$(grep -m 1 -E '^corvane-drive:|ERROR: [A-Za-z]*Sanitizer|runtime error:|^terminate called' \
        "$folder/output.txt")
    if [ -n "$line" ]; then
        echo "$line"
        return
    fi
    if [ "$status" -gt 128 ]; then
        local signal pid killed
        signal=$(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))
        pid=$(cat "$folder/pid" 2>/dev/null)
        echo -n "ended by signal $signal (exit status $status) with no word of its own"
        if [ "$signal" = KILL ]; then
            # The kernel logs each process it kills for memory, with the seconds since boot it did so.
            if killed=$(dmesg 2>/dev/null); then
                killed=$(awk -v since="$since" -v pid="$pid" \
                    '{ t = $0; sub(/^\[ */, "", t); sub(/\].*/, "", t) }
                     t + 0 >= since && index($0, "Killed process " pid " ") { print; exit }' <<<"$killed")
                if [ -n "$killed" ]; then
                    echo ": the kernel killed it for want of memory: ${killed#*Killed process }"
                else
                    echo ": not by the kernel's out-of-memory killer"
                fi
            else
                echo " (the kernel's log, which names out-of-memory kills, cannot be read here)"
            fi
        else
            echo
        fi
        return
    fi
    echo "exit status $status with no word of its own; its last line: $(tail -n 1 "$folder/output.txt")"
}

# The journeys monkey_PLACE lead to the starting places; their short monkey gives way to this run's.
play() {
    local place=$1 seed=$2 count=$3
    local name="monkey_${place}_${seed}"
    local folder="$out/$name"
    mkdir -p "$folder"
    { grep -v '^monkey ' "$journeys/monkey_$place.journey"; echo "monkey $count"; } >"$folder/journey.txt"
    local since status
    since=$(cut -d ' ' -f 1 /proc/uptime)
    # The shell execs the driver, so the pid it writes down is the driver's, which the kernel's log would name.
    # shellcheck disable=SC2086 # the options are words
    (cd "$journeys" && /usr/bin/time -o "$folder/ended.txt" -f 'at most %M kB resident, %e s' \
        bash -c 'echo $$ >"$1"; shift; exec "$@"' - "$folder/pid" \
        "$drive" --seed "$seed" --tutorial-done $DRIVE_OPTIONS --out "$folder" - \
        <"$folder/journey.txt" >"$folder/output.txt" 2>&1)
    status=$?
    if [ "$status" -eq 0 ]; then
        echo "$name: passed ($(tail -n 1 "$folder/ended.txt"))"
    else
        echo "$name: FAILED: $(why "$folder" "$status" "$since") ($(tail -n 1 "$folder/ended.txt"))"
    fi
}
export -f play why
export drive journeys out DRIVE_OPTIONS

run=0
for seed in $(seq "$first" $((first + seeds - 1))); do
    for place in "${places[@]}"; do
        echo "$place $seed $((each + (run < extra ? 1 : 0)))"
        run=$((run + 1))
    done
done | xargs -P "$jobs" -L 1 bash -c 'play "$0" "$1" "$2"' | tee "$out/summary.txt"
! grep -q FAILED "$out/summary.txt"
