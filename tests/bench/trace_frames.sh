#!/usr/bin/env bash
# The longest frame of every step of some journeys, on the built programs of a folder (an optimised one), so that a
# slow frame is seen with the step that made it: each journey is played with its includes spelt out and a clock after
# every command, and the steps whose longest frame passed the limit are printed with it.
#   trace_frames.sh BUILD_FOLDER [--drawn] [LIMIT_MS] JOURNEY...
# The limit is 16 ms unless a number comes first; 0 prints every step. With --drawn every frame is also drawn as the
# window draws it, waiting for no large picture, so that a step's longest frame counts the drawing; the rasteriser
# keeps to the driver's one thread unless LP_NUM_THREADS gives it a thread a core, as the window's has.
set -euo pipefail
bin=$(realpath "$1")/bin
shift
drawn=()
[[ "${1:-}" == --drawn ]] && { drawn=(--drawn); shift; }
limit=16
[[ "${1:-}" =~ ^[0-9.]+$ ]] && { limit=$1; shift; }
journeys=$(realpath "$(dirname "$0")/../journeys")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"

# The commands of a journey with those of its includes in their place, named from the folder of the one that includes.
spelt_out() {
    local file=$1 folder
    folder=$(dirname "$file")
    while IFS= read -r line; do
        if [[ "$line" =~ ^include[[:space:]]+([^[:space:]#]+) ]]; then
            spelt_out "$folder/${BASH_REMATCH[1]}"
        else
            printf '%s\n' "$line"
        fi
    done <"$file"
}

# Every command followed by a clock that carries its number, and a table of the numbers to the commands.
clocked() {
    awk -v table="$2" '
        { sub(/[[:space:]]*#.*/, "") }
        /^[[:space:]]*$/ { next }
        { ++step; print; printf "clock step_%d\n", step; printf "%d\t%s\n", step, $0 > table }'
}

for journey in "$@"; do
    name=$(basename "$journey" .journey)
    spelt_out "$journeys/$name.journey" | clocked "$name" "$work/$name.steps" >"$work/$name.journey"
    (cd "$journeys" && "$bin/corvane-drive" "${drawn[@]}" --tutorial-done --data "$work/$name" --out "$work" "$work/$name.journey") |
        sed -n 's/^step_\([0-9]*\): .*longest frame \([0-9.]*\) ms.*/\1 \2/p' |
        awk -v name="$name" -v limit="$limit" -v table="$work/$name.steps" '
            BEGIN { while ((getline row < table) > 0) { split(row, cut, "\t"); steps[cut[1]] = cut[2] } }
            $2 >= limit { printf "%s: %6.1f ms  %s\n", name, $2, steps[$1] }'
done
