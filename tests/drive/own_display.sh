#!/usr/bin/env bash
# A virtual display of the calling script's own, for a client in a real window: window_road.sh, measure_memory.sh,
# client_start_test.sh and client_login_test.sh source this file.

# Starts Xvfb at WIDTHxHEIGHT on a display number that the server itself finds free (-displayfd), and sets
# OWN_DISPLAY (":N") and OWN_DISPLAY_PID once it takes clients; false when it did not start within 30 s. A number
# picked at random can be that of a display another run holds: that run's Xvfb refuses it, and this one's client opens
# its window on the other run's display, above or below the other's window, the clicks of both runs landing on
# whichever window is on top.
start_own_display() {
    local size=$1 number="" file
    file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$file" 2>/dev/null &
    OWN_DISPLAY_PID=$!
    # The number is written once the display takes clients.
    for _ in $(seq 300); do
        number=$(head -1 "$file")
        [[ -n "$number" ]] && break
        kill -0 "$OWN_DISPLAY_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$file"
    [[ -n "$number" ]] || return 1
    OWN_DISPLAY=:$number
}
