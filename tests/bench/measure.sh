#!/usr/bin/env bash
# The figures of the whole game, measured on the built programs of a folder (an optimised one: `cmake --preset release
# -B build-release`): the start to the first frame, the login chain, the longest frame while screens open, frames a
# second drawn at 1280x720 on the software rasteriser, the memory resident (measure_memory.sh has the client alone, in
# the driver and in a window), and the objects and memory over fifty battles in a row.
#   measure.sh BUILD_FOLDER
# The client plays journeys headless through corvane-drive, against the driver's own local server but for the start,
# which has a corvane-server apart so as to count the client alone. The driver runs game time as fast as the client
# can step it, so the real time of a journey is what the client and the server spend, with none of its scripted waits.
set -euo pipefail
bin=$(realpath "$1")/bin
journeys=$(realpath "$(dirname "$0")/../journeys")
work=$(mktemp -d)
trap 'kill "$server_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

coproc server { exec "$bin/corvane-server" --data "$work/server" --port 0 --tutorial-done 2>"$work/server.log"; }
server_pid=$server_PID
read -r -u "${server[0]}" listening
port=$(sed -n 's/.*http=\([0-9]*\).*/\1/p' <<<"$listening")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"

# Plays the journey from standard input as a first run on data of its own, and prints what its clocks said.
drive() {
    local name=$1
    shift
    (cd "$journeys" && "$bin/corvane-drive" "$@" --tutorial-done --data "$work/$name" --out "$work" -) |
        grep -E '^[a-z_]+: [0-9]+ ms since|^drew ' | sed "s/^/$name: /"
}

# The battle journey up to its first round, while the crew wait for their orders, and then the commands, which come
# as one line, "\n" between them. The rest of the journey is left out: it plays seeded orders whose timing the
# commands would change.
in_battle() {
    awk -v extra="$1" '{ print } /^gone UIRoundStart/ { print extra; exit }' "$journeys/battle.journey"
}

echo "== the start to the first frame"
printf 'run 0.0167\nclock first_frame\n' | drive start --gate "127.0.0.1:$port"
kill "$server_pid"

echo "== the login chain: a new pilot from the guest's tap to the lobby, with the download; the same pilot again"
sed -e '/^tap "Guest"/i clock new_pilot_taps' -e '/^wait Scene_Lobby 30/a clock new_pilot_in' \
    -e '/^restart/a clock restarted' -e '/^wait Scene_Lobby 60/a clock pilot_again_in' "$journeys/login.journey" |
    drive login | grep -E '_in:'

# A journey that restarts loads the title's and the lobby's scenes again: what follows is measured apart.
echo "== the longest frame while the lobby's, the squads', the settings' and the world's screens open"
for journey in lobby squad settings modes exploration; do
    last=screens
    grep -q '^restart' "$journeys/$journey.journey" && last=after_a_restart
    sed -e "/^include login.journey/a clock logged_in" -e "/^restart/i clock screens" "$journeys/$journey.journey" |
        { cat; echo "clock $last"; } | drive "$journey" | grep -E 'screens:|after_a_restart:'
done

# The driver keeps the rasteriser on one thread, as journeys run side by side; the client's window uses a thread a
# core, as the rasteriser does by default. Both are measured.
echo "== frames drawn at 1280x720 on the software rasteriser, in the lobby and in battle"
for threads in 0 "$(nproc)"; do
    { echo "include login.journey"; echo "draw 5"; } | LP_NUM_THREADS=$threads drive "lobby_drawn_on_${threads}_threads"
    in_battle 'run 4\ndraw 5\nclock battle' | LP_NUM_THREADS=$threads drive "battle_drawn_on_${threads}_threads"
done

echo "== the memory of the client alone"
"$(dirname "$0")/measure_memory.sh" "$1"

echo "== fifty battles in a row: the objects alive and the memory after each"
if [[ -x "$bin/test_battle" ]]; then
    "$bin/test_battle" --gtest_also_run_disabled_tests --gtest_filter='*FiftyBattles*' | grep -E '^battle|OK|FAILED'
else
    echo "test_battle is not built in this folder"
fi
