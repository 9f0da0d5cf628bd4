#!/usr/bin/env bash
# The instructions that the first drawn frames take, counted by callgrind, whose counts do not move with the load as
# times do: the logo's (with the opening of the device), the title's, the lobby's as it opens and the attendance
# box's over it, played as a new pilot's login in the driver, each frame drawn once as the window would draw it and
# counted apart, on the rasteriser's one thread. For each it prints the whole and what went to the rasteriser's
# drawing (which reading the picture back waits for), uploading pictures, reading them, laying out and drawing
# labels, and decoding sounds.
#   count_first_frames.sh BUILD_FOLDER
# The rasteriser's own cache of the code it compiles is kept out, so that the device's opening counts the same in
# every run. Under valgrind the run takes a few minutes.
set -euo pipefail
bin=$(realpath "$1")/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" LP_NUM_THREADS=0
export MESA_SHADER_CACHE_DISABLE=true
frames=(logo title lobby attendance)

cat >"$work/first_frames.journey" <<'JOURNEY'
pasttutorial
wait Panel_Logo(Clone)
draw 0.0167
wait Panel_Title(Clone) 10
wait "Touch to start" 10
draw 0.0167
tap goTouch
wait "Guest"
tap "Guest"
wait "Download" 20
tap "Download"
wait Panel_Terms(Clone) 30
tap toggleLeft
tap toggleRight
tap "Start flying"
wait Scene_Lobby 60
draw 0.0167
wait Panel_AttendanceResult(Clone) 20
draw 0.0167
JOURNEY

(cd "$work" && valgrind --tool=callgrind --toggle-collect='corvane::drive::Driver::DrawFrames(float)' \
    --dump-after='corvane::drive::Driver::DrawFrames(float)' --callgrind-out-file="$work/counts" \
    "$bin/corvane-drive" --tutorial-done --data "$work/data" --out "$work" first_frames.journey) >/dev/null 2>&1

# The inclusive count of the first function whose name matches, 0 when none ran.
inclusive() {
    awk -v pattern="$2" '$0 ~ pattern && $1 ~ /^[0-9,]+$/ { gsub(",", "", $1); print $1; found = 1; exit }
        END { if (!found) print 0 }' "$1"
}
for i in "${!frames[@]}"; do
    annotated="$work/annotated.$i"
    callgrind_annotate --inclusive=yes --threshold=100 --auto=no "$work/counts.$((i + 1))" >"$annotated" 2>/dev/null
    printf '%-10s %11s in all: rasteriser %s, uploads %s, reading pictures %s, labels %s, sounds %s\n' \
        "${frames[$i]}" "$(inclusive "$annotated" 'PROGRAM TOTALS')" \
        "$(inclusive "$annotated" 'GlGpu::Read[(]')" "$(inclusive "$annotated" 'corvane::Texture::Upload[(]')" \
        "$(inclusive "$annotated" 'corvane::Bitmap::Decode[(]')" "$(inclusive "$annotated" 'corvane::Label::Draw[(]')" \
        "$(inclusive "$annotated" 'corvane::Mixer::Decode[(]')"
done
