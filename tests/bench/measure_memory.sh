#!/usr/bin/env bash
# The memory resident of the client alone, beside a corvane-server of its own, as `./play` runs them: the driver playing
# journeys that draw every frame they stand on, against that server; then the real program in a window on a virtual
# display, for a returning pilot, on its title and in its lobby.
#   measure_memory.sh BUILD_FOLDER
set -euo pipefail
bin=$(realpath "$1")/bin
journeys=$(realpath "$(dirname "$0")/../journeys")
source "$(dirname "$(realpath "$0")")/../drive/own_display.sh"
work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

coproc server { exec "$bin/corvane-server" --data "$work/server" --port 0 --tutorial-done 2>"$work/server.log"; }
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
# Once the battle's first round has begun, while the crew wait for their orders; the rest of the journey, seeded
# orders whose timing the drawing would change, is left out.
awk '{ print } /^gone UIRoundStart/ { print "run 4\nclock in_battle\ndraw 2\nclock battle_drawn"; exit }' \
    "$journeys/battle.journey" | drive battle

echo "== the real program in a 1280x720 window: a new pilot's login, the lobby, the squads and the lobby again"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "no Xvfb or xdotool here"
    exit 0
fi

# The road through the window: what to wait for in the driver, then the button to press, by name or by caption as a
# journey names it; "back" is the back key.
road=(
    'wait "Touch to start" 20|goTouch'
    'wait btnGuest|btnGuest'
    'wait "Download" 20|"Download"'
    'wait Panel_Terms(Clone) 60|toggleLeft'
    '|toggleRight'
    '|"Start flying"'
    'wait "Collect" 60|"Collect"'
    'run 2|back'
    'run 2|back'
    'run 2|btnSquad'
    'wait Panel_SquadInfo(Clone) 20|back'
)
# Where each button of the road stands at 1280x720: the driver plays the same road on data of its own and prints its
# objects before each press, and the press goes to the middle of the button found in them, in pixels from the top
# left, as xdotool counts them; "back" stays the back key.
points() {
    local step=0 entry
    for entry in "${road[@]}"; do
        printf '%s\nclock step_%d\ntree\n' "${entry%%|*}" $((step++))
        [[ "${entry#*|}" == back ]] && echo back || echo "tap ${entry#*|}"
    done | (cd "$journeys" && "$bin/corvane-drive" --gate "127.0.0.1:$port" --data "$work/road" --out "$work" -) |
        awk -v targets="$(printf '%s\n' "${road[@]#*|}")" '
            BEGIN { count = split(targets, target, "\n") }
            /^step_[0-9]+: / { step = substr($1, 6, length($1) - 6) + 1; found[step] = 0; next }
            step && !found[step] && target[step] != "back" {
                want = target[step]
                if (want ~ /^"/) hit = index($0, want " [") > 0
                else { line = $0; sub(/^ */, "", line); hit = line == want || index(line, want " ") == 1 }
                if (hit && match($0, /\[-?[0-9]+,-?[0-9]+ [0-9]+x[0-9]+\]/)) {
                    split(substr($0, RSTART + 1, RLENGTH - 2), part, /[, x]/)
                    point[step] = sprintf("%d %d", part[1] + part[3] / 2, 720 - part[2] - part[4] / 2)
                    found[step] = 1
                }
            }
            END {
                for (i = 1; i <= count; ++i) {
                    if (target[i] == "back") print "back"
                    else if (point[i] != "") print point[i]
                    else { print "the driver found no " target[i] > "/dev/stderr"; exit 1 }
                }
            }'
}
mapfile -t presses < <(points)
[[ ${#presses[@]} -eq ${#road[@]} ]] || { echo "the road's buttons were not all found"; exit 1; }

start_own_display 1280x720 || { echo "no virtual display"; exit 1; }
pids+=("$OWN_DISPLAY_PID")
export DISPLAY=$OWN_DISPLAY
unset SDL_VIDEODRIVER
"$bin/corvane" --gate "127.0.0.1:$port" --data "$work/window" 2>"$work/client.log" &
client=$!
pids+=("$client")
# Presses the road's next button, with time for what it brings to come.
press=0
next() {
    local seconds=$1
    if [[ "${presses[press]}" == back ]]; then
        xdotool key Escape
    else
        # shellcheck disable=SC2086 # the point is two numbers
        xdotool mousemove ${presses[press]} click 1
    fi
    press=$((press + 1))
    sleep "$seconds"
}
resident() {
    awk -v name="$1" '/VmRSS/ {printf "window %s: %d MB resident\n", name, $2 / 1024}' "/proc/$client/status"
}
# The client's processor time over some seconds, in per cent of one core: the window's rasteriser uses a thread a core.
cpu() {
    local name=$1 seconds=$2 before after
    before=$(awk '{print $14 + $15}' "/proc/$client/stat")
    sleep "$seconds"
    after=$(awk '{print $14 + $15}' "/proc/$client/stat")
    awk -v name="$name" -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
        'BEGIN {printf "window %s at rest: %d %% of a core\n", name, 100 * ticks / hz / s}'
}
sleep 8
resident title
cpu title 5
next 3     # "Touch to start"
next 4     # "Guest"
next 12    # "Download"
next 0.5   # the two agreements, then "Start flying"
next 0.5
next 25
next 2     # "Collect", then the back key closes the rewards and the notices
next 3
next 3
resident lobby
cpu lobby 10
next 8     # the squads
resident squads
next 6
resident lobby_again
awk '/VmHWM/ {printf "window at most: %d MB\n", $2 / 1024}' "/proc/$client/status"
