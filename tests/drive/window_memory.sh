#!/usr/bin/env bash
# The window's memory, read while a road plays and summed up after it: window_road.sh (and so window_long_play.sh,
# which plays through it) sources this file; run alone, it sums up an earlier run's readings again.
#   window_memory.sh READINGS [LIMIT_MB]
# A reading is a line of READINGS (readings.txt) for each client at each moment:
#   SECONDS_SINCE_1970 CLIENT MB LOAD STEP +SECONDS_INTO_IT | THE_STEP'S_LINE
# MB is the client's VmRSS in kB divided by 1024, LOAD the one-minute load, STEP the step begun last (0 before the
# first) and how long before the reading it began, its line the road's (its wait, verb and what it presses).

# Reads every client of the calling script (a `corvane` started by it, named by its player folder, `--data
# .../window/NAME`) every EVERY seconds (WINDOW_MEMORY_EVERY, two by default) into READINGS, against the step begun
# last in STEPS (a line a step: seconds since 1970 it began, its number, its line), until killed.
read_memory() {
    local steps=$1 readings=$2 every=${WINDOW_MEMORY_EVERY:-2} parent=$$ pid name mb now load
    : >"$readings"
    while sleep "$every"; do
        now=$(date +%s.%N | cut -c1-14)
        load=$(cut -d' ' -f1 /proc/loadavg)
        for pid in $(pgrep -P "$parent" -x corvane); do
            name=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | sed -n 's|.*/window/\([A-Za-z0-9]*\).*|\1|p')
            mb=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$pid/status" 2>/dev/null)
            [[ -n "$name" && -n "$mb" ]] || continue
            awk -v now="$now" -v name="$name" -v mb="$mb" -v load="$load" '
                # A step begun after the reading was stamped (the clients read slowly on a loaded machine) is not its.
                $1 > now { exit }
                { last = $0; began = $1 }
                END {
                    if (last == "") { printf "%s %s %d %s 0 +0.0s | -\n", now, name, mb, load; exit }
                    $0 = last; step = $2; $1 = ""; $2 = ""; sub(/^  /, "")
                    printf "%s %s %d %s %d +%.1fs | %s\n", now, name, mb, load, step, now - began, $0
                }' "$steps" 2>/dev/null
        done >>"$readings"
    done
}

# Sums up READINGS for each client: the highest resident the kernel saw (HIGHEST, lines "NAME MB" of VmHWM, if
# given), a reading a minute, the median, the 90th percentile, the highest, how many readings passed LIMIT (250 MB
# unless given) and the ten highest readings with the step each came at. The lowest and highest load come with them.
memory_summary() {
    local readings=$1 limit=${2:-250} highest=${3:-} name
    [[ -s "$readings" ]] || { echo "no readings in $readings"; return; }
    for name in $(awk '{ print $2 }' "$readings" | sort -u); do
        echo "window $name:"
        [[ -n "$highest" ]] && awk -v name="$name" '$1 == name { printf "  at most %d MB resident (the kernel'"'"'s VmHWM)\n", $2 }' "$highest"
        awk -v name="$name" '$2 == name {
                if (!n++) first = $1
                minute = int(($1 - first) / 60)
                if (n == 1 || minute > shown) { shown = minute; printf "  minute %d: %d MB (load %s)\n", minute, $3, $4 }
            }' "$readings"
        awk -v name="$name" '$2 == name { print $3, $4 }' "$readings" | sort -n -k1,1 | awk -v limit="$limit" '
            { n++; mb[n] = $1; over += $1 > limit; load = $2 + 0
              if (n == 1 || load < low) low = load
              if (load > high) high = load }
            END {
                tenth = int(n * 0.9)
                if (tenth < 1) tenth = 1
                printf "  %d readings: median %d MB, 90th percentile %d, highest %d; %d over %d MB (%.1f %%); load %.1f to %.1f\n",
                    n, mb[int((n + 1) / 2)], mb[tenth], mb[n], over, limit, 100 * over / n, low, high
            }'
        echo "  the highest, with the step begun last (its number, how long before the reading, its line):"
        awk -v name="$name" '$2 == name' "$readings" | sort -rn -k3,3 | head -10 |
            awk '{ printf "    %d MB at step %s %s (load %s):", $3, $5, $6, $4; $1 = $2 = $3 = $4 = $5 = $6 = $7 = ""
                   sub(/^ */, " "); print }'
    done
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    [[ $# -ge 1 ]] || { echo "usage: window_memory.sh READINGS [LIMIT_MB]" >&2; exit 2; }
    memory_summary "$1" "${2:-250}"
fi
