#!/usr/bin/env bash
# Plays a journey's road on the real program in a window on a virtual display, with real clicks and keys. The driver
# plays the journey first, on its own server, and writes down where each press landed and what the screen
# showed just before it (`--presses`); the window then waits until the pressed control looks as it did there, and
# presses it as a player's mouse would. Each `shot` of the journey is also taken of the window. Checks are the
# driver's: the window's run is for looking at (its pictures, its log), and says where it had to press unsure. A
# `rest` of the journey measures the processor time the window takes there while nobody touches it.
#   window_road.sh [--tutorial-done] [--size WxH] BUILD_FOLDER JOURNEY [OUT]
# A journey that begins with `teststart LEVEL` needs the window's server to give its pilots the same start: the script
# reads the level from the journey and starts the server with --test-start.
# OUT (./window_road by default) gets road/ (the driver's pictures and presses), window/ (the window's pictures) and
# the client's and the server's logs. The window plays against a corvane-server of its own, as ./play does.
set -uo pipefail
server_flags=()
size=1280x720
while [[ $# -gt 0 && "$1" == --* ]]; do
    case "$1" in
        --tutorial-done) server_flags+=(--tutorial-done) ;;
        --size) size=$2; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
bin=$(realpath "$1")/bin
journey=$(realpath "$2")
out=$(realpath -m "${3:-window_road}")
test_start=$(sed -n 's/^teststart \([0-9]*\).*/\1/p' "$journey" | head -1)
window_server_flags=("${server_flags[@]}")
[[ -n "$test_start" ]] && window_server_flags+=(--test-start "$test_start")
for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "no $tool here"; exit 77; }
done
mkdir -p "$out/road" "$out/window"
work=$(mktemp -d)
mkdir -p "$work/server" "$work/window"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

coproc server { exec "$bin/corvane-server" --data "$work/server" --port 0 "${window_server_flags[@]}" 2>>"$out/server.log"; }
pids+=("$server_PID")
read -r -t 30 -u "${server[0]}" listening || { echo "the server did not start"; exit 1; }
port=$(sed -n 's/.*http=\([0-9]*\).*/\1/p' <<<"$listening")
gate=127.0.0.1:$port

# The driver's road, on its own server: pilots' names are each server's own, and the road names its pilots.
rm -rf "${out:?}/road"/* "$out/window"/*
(cd "$(dirname "$journey")" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin/corvane-drive" --seed 1 \
    "${server_flags[@]}" --data "$work/road" --out "$out/road" --size "$size" --presses "$out/road/presses.txt" \
    "$journey") \
    >"$out/road/drive.out" 2>&1 || { echo "the driver failed the road:"; tail -5 "$out/road/drive.out"; exit 1; }

# Each client of the road has a display and a window of its own (client A first), as two players' machines would.
declare -A displays pids_of
client=""
start_client() {
    env -u SDL_VIDEODRIVER "$bin/corvane" --gate "$gate" --data "$work/window/$current" >>"$out/client.$current.log" 2>&1 &
    client=$!
    pids_of[$current]=$client
    pids=("$client" "${pids[@]}")
}
stop_client() {
    kill -TERM "$client" 2>/dev/null
    wait "$client" 2>/dev/null
}
switch_to() {
    current=$1
    if [[ -z "${displays[$current]:-}" ]]; then
        displays[$current]=:$((100 + RANDOM % 800))
        Xvfb "${displays[$current]}" -screen 0 "${size}x24" -nolisten tcp 2>/dev/null &
        pids+=("$!")
        sleep 1
        export DISPLAY=${displays[$current]}
        start_client
    fi
    export DISPLAY=${displays[$current]}
    client=${pids_of[$current]}
}
switch_to A

# How far the window's picture of a rectangle is from the driver's, as a share of full scale (0 is the same).
distance() {
    local x=$1 y=$2 w=$3 h=$4 picture=$5
    import -window root "$work/screen.png" 2>/dev/null || { echo 1; return; }
    convert "$work/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/now.png"
    convert "$picture" -crop "${w}x${h}+${x}+${y}" +repage "$work/then.png"
    compare -metric RMSE "$work/now.png" "$work/then.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}
# Waits until the rectangle looks as it did to the driver (and a second more, for a control that looks ready before
# it takes presses), for at least the game time the driver spent before the press and at most a minute more
# ($WINDOW_ROAD_PATIENCE seconds, if given; ten for the whole screen, before a key, where anything moving differs);
# true when it did. The limit is of real time: on a loaded machine a look at the screen takes seconds itself.
await() {
    local seconds=$1 x=$2 y=$3 w=$4 h=$5 picture=$6 patience=${WINDOW_ROAD_PATIENCE:-60}
    [[ "$x $y ${w}x$h" == "0 0 $size" ]] && patience=10
    sleep "$seconds"
    local deadline=$((SECONDS + patience))
    while ((SECONDS < deadline)); do
        kill -0 "$client" 2>/dev/null || { echo "the client closed"; exit 1; }
        local far
        far=$(distance "$x" "$y" "$w" "$h" "$picture")
        awk -v far="${far:-1}" 'BEGIN { exit !(far < 0.06) }' && { sleep 1; return 0; }
        sleep 0.5
    done
    return 1
}

# The client's processor time while nobody touches it, in per cent of one core (the window's rasteriser uses a
# thread a core), over the rest's seconds once the window has had two more to come where the driver was.
at_rest() {
    local seconds=$1 label=${2:-the screen} before after
    sleep 2
    before=$(awk '{print $14 + $15}' "/proc/$client/stat")
    sleep "$seconds"
    after=$(awk '{print $14 + $15}' "/proc/$client/stat")
    awk -v label="$label" -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
        -v load="$(cut -d' ' -f1-3 /proc/loadavg)" \
        'BEGIN { printf "window %s at rest: %d %% of a core (load %s)\n", label, 100 * ticks / hz / s, load }'
}

step=0
unsure=0
while IFS= read -r line; do
    step=$((step + 1))
    read -r seconds verb rest <<<"${line%%|*}"
    what=${rest% }
    look=""
    [[ "$line" == *"|"* ]] && look=${line#*| }
    if [[ -n "$look" ]]; then
        read -r x y w h picture <<<"$look"
        if ! await "$seconds" "$x" "$y" "$w" "$h" "$out/road/$picture"; then
            unsure=$((unsure + 1))
            echo "step $step ($verb $what): the window never looked as the road did; pressed all the same"
            cp "$work/screen.png" "$out/window/unsure_$(printf %04d $step).png"
        fi
    else
        sleep "$seconds"
    fi
    read -r -a word <<<"$what"
    case "$verb" in
        tap) xdotool mousemove "${word[0]}" "${word[1]}" click 1 ;;
        hold)
            xdotool mousemove "${word[0]}" "${word[1]}" mousedown 1
            sleep "${word[2]}"
            xdotool mouseup 1
            ;;
        drag)
            xdotool mousemove "${word[0]}" "${word[1]}" mousedown 1
            for i in $(seq 10); do
                xdotool mousemove $(((word[0] * (10 - i) + word[2] * i) / 10)) $(((word[1] * (10 - i) + word[3] * i) / 10))
                sleep 0.02
            done
            xdotool mouseup 1
            ;;
        type) xdotool type --delay 60 -- "$what" ;;
        back) xdotool key Escape ;;
        shot) import -window root "$out/window/$what" ;;
        restart)
            stop_client
            start_client
            ;;
        client) switch_to "$what" ;;
        rest) at_rest "${word[@]}" ;;
    esac
done <"$out/road/presses.txt"
sleep 2
import -window root "$out/window/end.png"
for name in "${!pids_of[@]}"; do
    awk -v name="$name" '/VmHWM/ {printf "window %s at most: %d MB resident\n", name, $2 / 1024}' \
        "/proc/${pids_of[$name]}/status"
done
echo "$step steps played in the window, $unsure of them unsure; the pictures are in $out/window"
