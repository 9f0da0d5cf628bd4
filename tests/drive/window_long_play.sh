#!/usr/bin/env bash
# The long play in a real window, off by default: a new pilot's login, then rounds of mixed play
# (tests/journeys/window/mixed_round.journey: the squads, the mailbox, the shop, the workbench, the lodging zoomed out
# and in; and in the first, third, fifth and seventh rounds a battle on auto, mixed_battle.journey, as many as a new
# pilot's resources pay for) played by window_road.sh on the real program in a window, which reads the client's memory
# resident every two seconds (WINDOW_MEMORY_EVERY), so that it shows whether the memory stays flat and under its aim,
# and at which steps it was highest.
#   window_long_play.sh [--size WxH] BUILD_FOLDER [ROUNDS] [OUT]
# ROUNDS is 28 by default, some 35 minutes at a load of 40 to 95 (24 took 29 minutes, twelve 15 to 18, twenty 15 at
# 1 to 25).
# OUT (./window_long_play by default) gets what window_road.sh leaves: the road's folders, steps.txt, readings.txt
# (each reading with the step the window was at, in window_memory.sh's format) and memory.txt (a reading a minute,
# the median, the 90th percentile, the share over 250 MB and the ten highest readings with their steps), and
# road.txt, what the road printed.
set -uo pipefail
size=()
[[ "${1:-}" == --size ]] && { size=(--size "$2"); shift 2; }
build=$(realpath "$1")
rounds=${2:-28}
out=$(realpath -m "${3:-window_long_play}")
here=$(dirname "$(realpath "$0")")
journeys=$(realpath "$here/../journeys/window")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    echo "include $journeys/../login.journey"
    for ((round = 1; round <= rounds; ++round)); do
        echo "include $journeys/mixed_round.journey"
        ((round % 2 == 1 && round < 8)) && echo "include $journeys/mixed_battle.journey"
    done
} >"$work/long_play.journey"

# A press the window cannot match (the lodging's zoom buttons, over a room that its crew walk through) waits a
# quarter of a minute, not a minute, so that the rounds keep to their time.
WINDOW_ROAD_PATIENCE=${WINDOW_ROAD_PATIENCE:-15} "$here/window_road.sh" --tutorial-done "${size[@]}" "$build" \
    "$work/long_play.journey" "$out" >"$out/road.txt" 2>&1
status=$?
tail -1 "$out/road.txt"
cat "$out/memory.txt"
exit "$status"
