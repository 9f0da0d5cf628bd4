#!/usr/bin/env bash
# The long play in a real window, off by default: a new pilot's login, then rounds of mixed play
# (tests/journeys/window/mixed_round.journey: the squads, the mailbox, the shop, the workbench, the lodging zoomed out
# and in; and in the first, third, fifth and seventh rounds a battle on auto, mixed_battle.journey, as many as a new
# pilot's resources pay for) played by window_road.sh on the real program in a window, with the client's memory
# resident read every two seconds (WINDOW_LONG_PLAY_EVERY), so that it shows whether the memory stays flat and under
# its aim, and at which steps it was highest.
#   window_long_play.sh [--size WxH] BUILD_FOLDER [ROUNDS] [OUT]
# ROUNDS is 28 by default, some 35 minutes at a load of 40 to 95 (24 took 29 minutes, twelve 15 to 18, twenty 15 at
# 1 to 25).
# OUT (./window_long_play by default) gets the road's folders and steps.txt, as window_road.sh leaves them;
# readings.txt, each reading with the step the window was at (seconds since 1970, MB, the load, the step, how long
# into it, its line); and memory.txt: a line a minute, then the median, the 90th percentile, the share over 250 MB
# and the ten highest readings with their steps.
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
: >"$out/readings.txt"
every=${WINDOW_LONG_PLAY_EVERY:-2}
started=$SECONDS
minute=0
while kill -0 "$road" 2>/dev/null; do
    sleep "$every"
    client=$(pgrep -P "$road" -x corvane | head -1)
    [[ -n "$client" && -r "/proc/$client/status" ]] || continue
    resident=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$client/status")
    [[ -n "$resident" ]] || continue
    now=$(date +%s.%N | cut -c1-14)
    load=$(cut -d' ' -f1 /proc/loadavg)
    # The step is the last one begun: its line and how long the window has been at it.
    awk -v now="$now" -v mb="$resident" -v load="$load" \
        '{ last = $0; started = $1 } END { $0 = last; $1 = ""; printf "%s %d %s%s +%.1fs\n", now, mb, load,
              last == "" ? " -" : $0, last == "" ? 0 : now - started }' "$out/steps.txt" 2>/dev/null >>"$out/readings.txt"
    if (((SECONDS - started) / 60 > minute)); then
        minute=$(((SECONDS - started) / 60))
        printf 'minute %d: %d MB resident (load %s)\n' "$minute" "$resident" "$(cut -d' ' -f1-3 /proc/loadavg)" |
            tee -a "$out/memory.txt"
    fi
done
wait "$road"
status=$?
tail -3 "$out/road.txt"
sort -n -k2 "$out/readings.txt" | awk '
    { mb[NR] = $2 }
    END {
        if (NR == 0) exit
        for (i = 1; i <= NR; ++i) over += mb[i] > 250
        printf "%d readings: median %d MB, 90th percentile %d, highest %d, %d over 250 MB (%.1f %%)\n", NR,
            mb[int((NR + 1) / 2)], mb[int(NR * 0.9) > 0 ? int(NR * 0.9) : 1], mb[NR], over, 100 * over / NR
    }' | tee -a "$out/memory.txt"
echo "the highest, with the step begun last (its number, its line and how long before the reading):" | tee -a "$out/memory.txt"
sort -rn -k2 "$out/readings.txt" | head -10 | cut -d' ' -f2- | tee -a "$out/memory.txt"
exit "$status"
