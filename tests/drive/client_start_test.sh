#!/usr/bin/env bash
# Starts the real client program: without a display it must say so in one line and fail; under a virtual display it
# must open its 1280x720 window and run until it is told to stop, saying at most once that it has no sound.
#   client_start_test.sh no-display|window PROGRAM
set -uo pipefail
mode=$1
program=$2

if [[ "$mode" == no-display ]]; then
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" 2>&1)
    status=$?
    printf '%s\n' "$out"
    [[ $status -ne 0 ]] || { echo "it exited with 0"; exit 1; }
    [[ $(printf '%s\n' "$out" | wc -l) -eq 1 ]] || { echo "it said more than one line"; exit 1; }
    exit 0
fi

# Skipped where there is no virtual display to open a window on. The sound is the machine's own, as ./play leaves it:
# without a device the client says so in one line, not in the sound library's ten.
command -v xvfb-run >/dev/null || exit 77
out=$(mktemp)
trap 'rm -f "$out"' EXIT
xvfb-run -a -s '-screen 0 1280x720x24' env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER bash -c '
    "$0" >"$1" 2>&1 & pid=$!
    sleep 3
    if ! kill -0 $pid 2>/dev/null; then echo "the client did not stay open"; exit 1; fi
    if command -v xwininfo >/dev/null; then
        xwininfo -root -tree | grep "\"Corvane\"" | grep -q "1280x720" || { echo "no 1280x720 window"; kill $pid; exit 1; }
    fi
    kill -TERM $pid
    wait $pid' "$program" "$out" || { cat "$out"; exit 1; }
cat "$out"
[[ $(grep -ciE 'sound|audio|alsa|pulse' "$out") -le 1 ]] || { echo "it spoke of the sound more than once"; exit 1; }
