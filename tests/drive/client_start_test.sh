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

# Skipped where there is no virtual display to open a window on. The display is one that Xvfb finds free itself, so
# that a run beside another never opens its window on the other's. The sound is the machine's own, as ./play leaves
# it: without a device the client says so in one line, not in the sound library's ten.
command -v Xvfb >/dev/null || exit 77
source "$(dirname "$(realpath "$0")")/own_display.sh"
out=$(mktemp)
OWN_DISPLAY_PID=""
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    [[ -n "$OWN_DISPLAY_PID" ]] && kill "$OWN_DISPLAY_PID" 2>/dev/null
    rm -f "$out"
}
trap cleanup EXIT
start_own_display 1280x720 || { echo "no virtual display"; exit 1; }
export DISPLAY=$OWN_DISPLAY

env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER "$program" >"$out" 2>&1 &
pid=$!
# The window is awaited, not given a fixed time: on a loaded machine, and some ten times slower under the sanitizers,
# a client given three seconds had not always opened it yet. Without the tool that lists windows, the client is only
# checked to stay open for three seconds.
for look in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || { cat "$out"; echo "the client did not stay open"; exit 1; }
    if command -v xwininfo >/dev/null; then
        xwininfo -root -tree | grep '"Corvane"' | grep -q "1280x720" && break
        ((look < 200)) || { cat "$out"; echo "no 1280x720 window within 40 s"; exit 1; }
    elif ((look >= 15)); then
        break
    fi
    sleep 0.2
done
kill -TERM "$pid"
wait "$pid" || { cat "$out"; echo "the client did not close cleanly when told to"; exit 1; }
pid=""
cat "$out"
[[ $(grep -ciE 'sound|audio|alsa|pulse' "$out") -le 1 ]] || { echo "it spoke of the sound more than once"; exit 1; }
