#!/usr/bin/env bash
# The main screens at rest: how many of the window's frames each would draw whole, in part or not at all, played in
# the driver (`rest` in the journeys beside this script), and then, with --window, the processor time that the real
# program takes on each in a 1280x720 window on a virtual display while nobody touches it (window_road.sh plays the
# same roads with real clicks).
#   measure_rest.sh [--window] BUILD_FOLDER
set -euo pipefail
window=false
[[ "${1:-}" == --window ]] && { window=true; shift; }
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== in the driver, on the rasteriser's one thread (load $(cut -d' ' -f1-3 /proc/loadavg))"
for journey in at_rest at_rest_chat; do
    (cd "$here" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 XDG_CONFIG_HOME="$work/config" \
        "$build/bin/corvane-drive" --seed 1 --out "$work" "$journey.journey") | grep -v '^  *\['
done

$window || exit 0
# The rasteriser of the window takes a thread a core unless told otherwise.
echo "== in the window, the rasteriser on ${LP_NUM_THREADS:-$(nproc)} threads"
for journey in at_rest at_rest_chat; do
    "$here/../drive/window_road.sh" --tutorial-done "$build" "$here/$journey.journey" "$work/$journey" |
        grep -E 'at rest|unsure|failed'
done
