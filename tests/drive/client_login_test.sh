#!/usr/bin/env bash
# Plays the real client in a real window, with real clicks, from the title to the lobby as a new guest pilot, against
# a local server that it starts. It reads the screen's pixels to know when each button is up, and the server's account
# to know that the lobby asked for the day's log-in reward; in the lobby it makes the window smaller and as it was.
# Skipped where the virtual display or its tools are missing.
#   client_login_test.sh CLIENT SERVER
set -uo pipefail
client=$1
server=$2
for tool in Xvfb xdotool import convert sqlite3; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

source "$(dirname "$(realpath "$0")")/own_display.sh"

work=$(mktemp -d)
server_pid=""
OWN_DISPLAY_PID=""
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [[ -n "$OWN_DISPLAY_PID" ]] && kill "$OWN_DISPLAY_PID" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/server" "$work/client"
"$server" --data "$work/server" --port 0 --tutorial-done >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
port=""
for _ in $(seq 100); do
    port=$(sed -n 's/^listening http=\([0-9]*\).*/\1/p' "$work/server.out")
    [[ -n "$port" ]] && break
    sleep 0.1
done
[[ -n "$port" ]] || { echo "the server did not start"; cat "$work/server.log"; exit 1; }

# A display that Xvfb finds free itself: one picked by number can be another run's, whose window would take the clicks.
start_own_display 1280x720 || { echo "no virtual display"; exit 1; }
export CLIENT="$client" GATE="127.0.0.1:$port" WORK="$work" OUT="$PWD" DISPLAY="$OWN_DISPLAY"
timeout 120 env -u SDL_VIDEODRIVER bash -c '
    set -u
    "$CLIENT" --gate "$GATE" --data "$WORK/client" >"$WORK/client.log" 2>&1 & pid=$!
    fail() {
        echo "$1"
        import -window root "$OUT/client_login.failure.png" 2>/dev/null &&
            echo "the screen is in $OUT/client_login.failure.png"
        cat "$WORK/client.log"
        kill $pid 2>/dev/null
        exit 1
    }
    # The colour of one pixel of the screen, as "R,G,B".
    pixel() {
        import -window root "$WORK/screen.png" 2>/dev/null &&
            convert "$WORK/screen.png" -format "%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)]" info:
    }
    # Waits until the pixel is near the colour on two looks in a row (what slides or fades in passes it once),
    # clicking the point given after it every `every` looks meanwhile (each look takes half a second or more).
    await() {
        local x=$1 y=$2 want=$3 seconds=$4 what=$5 poke=${6:-} every=${7:-2} alike=0 look=0
        local deadline=$((SECONDS + seconds))
        while ((SECONDS < deadline)); do
            kill -0 $pid 2>/dev/null || fail "the client closed while waiting for $what"
            local got
            got=$(pixel "$x" "$y")
            if [[ -n "$got" ]]; then
                IFS=, read -r r g b <<<"$got"
                IFS=, read -r wr wg wb <<<"$want"
                if (( (r - wr) ** 2 + (g - wg) ** 2 + (b - wb) ** 2 < 900 )); then
                    ((++alike >= 2)) && return 0
                    sleep 0.3
                    continue
                fi
            fi
            alike=0
            [[ -n "$poke" ]] && (( look++ % every == 0 )) && xdotool mousemove $poke click 1
            sleep 0.5
        done
        fail "no $what after $seconds s (the pixel at $x,$y is $(pixel "$x" "$y"), not $want)"
    }
    click() { xdotool mousemove "$1" "$2" click 1; }

    cyan=48,200,240
    await 720 527 $cyan 30 "sign-in box" "640 400"
    click 640 527
    await 900 381 $cyan 20 "download question"
    click 928 381
    await 560 590 87,87,87 60 "terms"
    # A box is clicked until it shows its tick, a few seconds apart: a loaded machine may draw the tick late, and a
    # second click would take it away again.
    await 150 522 $cyan 30 "the first box ticked" "160 533" 6
    await 670 522 $cyan 30 "the second box ticked" "680 533" 6
    await 640 601 $cyan 10 "the start button lit"
    click 640 601
    await 600 487 255,172,47 60 "log-in reward in the lobby"
    # The window made smaller and then as it was, as a player drags its corner: the game draws on at each size,
    # laid out for it.
    window=$(xdotool search --onlyvisible --pid $pid | head -1)
    xdotool windowsize "$window" 1024 576
    await 480 390 255,172,47 30 "log-in reward in the smaller window"
    xdotool windowsize "$window" 1280 720
    await 600 487 255,172,47 30 "log-in reward in the window at its first size again"
    kill -TERM $pid
    wait $pid
    exit 0'
status=$?
[[ $status -eq 0 ]] || { echo "the road to the lobby failed ($status)"; exit 1; }
day=$(sqlite3 -readonly "$work/server/accounts.sqlite" "select json_extract(state, '\$.Attendance.DayCount') from accounts")
[[ "$day" == 1 ]] || { echo "the lobby did not count the day's log-in (DayCount \"$day\")"; exit 1; }
