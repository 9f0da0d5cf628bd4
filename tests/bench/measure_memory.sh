#!/usr/bin/env bash
# The memory resident of the client alone, beside a corvane-server of its own, as `./play` runs them: the driver playing
# journeys that draw every frame they stand on, against that server; then the real program in a window on a virtual
# display, for a returning pilot, on its title and in its lobby.
#   measure_memory.sh BUILD_FOLDER
set -euo pipefail
bin=$(realpath "$1")/bin
journeys=$(realpath "$(dirname "$0")/../journeys")
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

coproc server { exec "$bin/corvane-server" --data "$work/server" --port 0 2>"$work/server.log"; }
pids+=("$server_PID")
read -r -u "${server[0]}" listening
port=$(sed -n 's/.*http=\([0-9]*\).*/\1/p' <<<"$listening")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"

# Plays the journey from standard input on the data of that name and prints what its clocks said of the memory.
drive() {
    local name=$1
    (cd "$journeys" && "$bin/corvane-drive" --gate "127.0.0.1:$port" --data "$work/$name" --out "$work" -) |
        sed -n "s/^\([a-z_]*\): .* objects, \(.*\)/$name \1: \2/p"
}

echo "== the client in the driver, with its frames drawn or not: the login of a new pilot and again, a battle"
{ cat "$journeys/login.journey"; printf 'clock in_lobby\ndraw 2\nclock lobby_drawn\n'; } | drive pilot
sed -e '/^tap "AUTO"/a run 4\nclock in_battle\ndraw 2\nclock battle_drawn' "$journeys/battle.journey" | drive battle

echo "== the real program in a 1280x720 window: a new pilot's login, the lobby, the squads and the lobby again"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "no Xvfb or xdotool here"
    exit 0
fi
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp 2>/dev/null &
pids+=("$!")
sleep 1
export DISPLAY=$display
unset SDL_VIDEODRIVER
"$bin/corvane" --gate "127.0.0.1:$port" --data "$work/window" 2>"$work/client.log" &
client=$!
pids+=("$client")
# Taps at the places that the screens put their buttons at 1280x720, with time for each screen to come.
tap() {
    xdotool mousemove "$1" "$2" click 1
    sleep "$3"
}
resident() {
    awk -v name="$1" '/VmRSS/ {printf "window %s: %d MB resident\n", name, $2 / 1024}' "/proc/$client/status"
}
sleep 8
resident title
tap 640 500 3    # "Touch to start"
tap 505 527 4    # "Guest"
tap 905 380 12   # "Download"
tap 160 533 0.5  # the two agreements, then "Start flying"
tap 680 533 0.5
tap 640 600 25
tap 640 487 2 # "Collect", then the back key closes the rewards and the notices
xdotool key Escape
sleep 3
xdotool key Escape
sleep 3
resident lobby
tap 1106 287 8   # "Squads"
resident squads
xdotool key Escape
sleep 6
resident lobby_again
awk '/VmHWM/ {printf "window at most: %d MB\n", $2 / 1024}' "/proc/$client/status"
