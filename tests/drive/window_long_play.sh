#!/usr/bin/env bash
# The long play in a real window, off by default: a new pilot's login, then rounds of mixed play
# (tests/journeys/window/mixed_round.journey: the squads, the mailbox, the shop, the workbench, the lodging zoomed out
# and in; and in the first, third, fifth and seventh rounds a battle on auto, mixed_battle.journey, as many as a new
# pilot's resources pay for) played by window_road.sh on the real program in a window, with the client's memory
# resident read once a minute, so that it shows whether the memory stays flat and under its aim.
#   window_long_play.sh [--size WxH] BUILD_FOLDER [ROUNDS] [OUT]
# ROUNDS is 28 by default, some 35 minutes at a load of 40 to 95 (24 took 29 minutes, twelve 15 to 18).
# OUT (./window_long_play by default) gets the road's folders, as window_road.sh leaves them, and memory.txt: a line a
# minute, then the highest.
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
WINDOW_ROAD_PATIENCE=${WINDOW_ROAD_PATIENCE:-15} "$here/window_road.sh" --tutorial-done "${size[@]}" "$build" "$work/long_play.journey" "$out" >"$out/road.txt" 2>&1 &
road=$!
: >"$out/memory.txt"
started=$SECONDS
highest=0
while kill -0 "$road" 2>/dev/null; do
    sleep 60
    client=$(pgrep -P "$road" -x corvane | head -1)
    [[ -n "$client" && -r "/proc/$client/status" ]] || continue
    resident=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$client/status")
    [[ -n "$resident" ]] || continue
    ((resident > highest)) && highest=$resident
    printf 'minute %d: %d MB resident (load %s)\n' $(((SECONDS - started) / 60)) "$resident" \
        "$(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$out/memory.txt"
done
wait "$road"
status=$?
tail -3 "$out/road.txt"
echo "at most $highest MB resident over the minutes read" | tee -a "$out/memory.txt"
exit "$status"
