#!/usr/bin/env bash
# Plays a journey's road on the real program in a window on a virtual display, with real clicks and keys. The driver
# plays the journey first, on its own server, and writes down where each press landed and what the screen
# showed just before it (`--presses`); the window then waits until the pressed control looks as it did there, and
# presses it as a player's mouse would; a caption that the driver had to wait for (`see`) it waits to show as it did
# there, so that a press timed by it (auto switched off in a battle's third round) comes at the same point of the
# game, however much slower the window's time runs. Each `shot` of the journey is also taken of the window, and what
# its look took beyond the driver's time is taken off the next step's wait. Checks are the
# driver's: the window's run is for looking at (its pictures, its log), and says where it had to press unsure. A
# `rest` of the journey measures the processor time the window takes there while nobody touches it.
#   window_road.sh [--tutorial-done] [--size WxH] [--seed N] [--road FOLDER] BUILD_FOLDER JOURNEY [OUT]
# --seed is the driver's game seed (1 by default); both servers draw with the seed 1 whatever it is.
# --road takes the driver's road from an earlier run's OUT/road, played with the same options, in place of playing
# it again.
# A journey that begins with `teststart LEVEL` needs the window's server to give its pilots the same start: the script
# reads the level from the journey and starts the server with --test-start.
# OUT (./window_road by default) gets road/ (the driver's pictures and presses), window/ (the window's pictures),
# steps.txt (when each step began: seconds since 1970, the step, the road's line), readings.txt (each client's memory
# every two seconds against the road's step, as window_memory.sh reads it), memory.txt (the readings summed up for
# each client: the median, the 90th percentile, the share over 250 MB and the highest with their steps) and the
# client's and the server's logs. The window plays against a
# corvane-server of its own, as ./play does.
set -uo pipefail
server_flags=()
size=1280x720
road=""
seed=1
while [[ $# -gt 0 && "$1" == --* ]]; do
    case "$1" in
        --tutorial-done) server_flags+=(--tutorial-done) ;;
        --seed) seed=$2; shift ;;
        --size) size=$2; shift ;;
        --road) road=$(realpath "$2"); shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
bin=$(realpath "$1")/bin
journey=$(realpath "$2")
out=$(realpath -m "${3:-window_road}")
test_start=$(sed -n 's/^teststart \([0-9]*\).*/\1/p' "$journey" | head -1)
# The window's server draws as the driver's did (its in-process server's seed is 1): the same battles, makings and
# draws, so that a forged part or a crate's prize, and where it stands in a list, are the driver's.
window_server_flags=("${server_flags[@]}" --seed 1)
[[ -n "$test_start" ]] && window_server_flags+=(--test-start "$test_start")
source "$(dirname "$(realpath "$0")")/window_memory.sh"
source "$(dirname "$(realpath "$0")")/own_display.sh"
for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "no $tool here"; exit 77; }
done
mkdir -p "$out/road" "$out/window"
work=$(mktemp -d)
mkdir -p "$work/server" "$work/window"
pids=()
reader=""
# Each client's highest resident (the kernel's, for those still running), and the readings summed up in memory.txt,
# once: at the end, or when the road stops early (a client that closed by itself).
sum_up_memory() {
    [[ -n "$reader" ]] || return 0
    kill "$reader" 2>/dev/null
    reader=""
    for name in "${!pids_of[@]}"; do
        awk -v name="$name" '/VmHWM/ { printf "%s %d\n", name, $2 / 1024 }' "/proc/${pids_of[$name]}/status" 2>/dev/null
    done >"$work/highest"
    memory_summary "$out/readings.txt" 250 "$work/highest" | tee "$out/memory.txt"
}
cleanup() {
    sum_up_memory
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
if [[ -n "$road" ]]; then
    [[ -f "$road/presses.txt" ]] || { echo "no road in $road"; exit 2; }
    rm -rf "$out/window"/*
    [[ "$road" == "$out/road" ]] || { rm -rf "${out:?}/road"/*; cp -r "$road"/. "$out/road/"; }
else
    rm -rf "${out:?}/road"/* "$out/window"/*
    (cd "$(dirname "$journey")" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin/corvane-drive" --seed "$seed" \
        "${server_flags[@]}" --data "$work/road" --out "$out/road" --size "$size" --presses "$out/road/presses.txt" \
        "$journey") \
        >"$out/road/drive.out" 2>&1 || { echo "the driver failed the road:"; tail -5 "$out/road/drive.out"; exit 1; }
fi

# Each client of the road has a display and a window of its own (client A first), as two players' machines would.
declare -A displays pids_of
client=""
start_client() {
    # Started in OUT, where a core dump lands with the kernel's plain pattern ("core"), with the shell's limit on it.
    (cd "$out" && exec env -u SDL_VIDEODRIVER "$bin/corvane" --gate "$gate" --data "$work/window/$current") \
        >>"$out/client.$current.log" 2>&1 &
    client=$!
    pids_of[$current]=$client
    pids=("$client" "${pids[@]}")
    fit_window
}
# The game opens its window at 1280x720 (or smaller, on a display that has no room for it) in the middle of the
# display, which has no window manager here. The road's presses are where the driver, playing at SIZE, found its
# controls, so the window is moved to the corner and given the whole display, as a player would make it fill hers.
fit_window() {
    local id width height
    IFS=x read -r width height <<<"$size"
    id=$(timeout 60 xdotool search --sync --onlyvisible --pid "$client" 2>/dev/null | head -1)
    [[ -n "$id" ]] || { echo "client $current opened no window"; return; }
    xdotool windowmove "$id" 0 0 windowsize "$id" "$width" "$height"
}
stop_client() {
    kill -TERM "$client" 2>/dev/null
    wait "$client" 2>/dev/null
}
switch_to() {
    current=$1
    if [[ -z "${displays[$current]:-}" ]]; then
        start_own_display "$size" || { echo "no virtual display for client $current"; exit 1; }
        pids+=("$OWN_DISPLAY_PID")
        displays[$current]=$OWN_DISPLAY
        export DISPLAY=${displays[$current]}
        start_client
    fi
    export DISPLAY=${displays[$current]}
    client=${pids_of[$current]}
}
switch_to A

# A client that closed by itself says how: its exit status or the signal that ended it, with where a core went.
closed() {
    local status=0
    wait "$client" 2>/dev/null || status=$?
    if ((status > 128)); then
        echo "step $step: client $current closed by itself on signal $((status - 128)) ($(kill -l $((status - 128))))," \
            "load $(cut -d' ' -f1-3 /proc/loadavg); core dumps: $(cat /proc/sys/kernel/core_pattern), limit $(ulimit -c)"
    else
        echo "step $step: client $current closed by itself with exit status $status"
    fi
    import -window root "$out/window/closed.png" 2>/dev/null
    exit 1
}

# How far the window's picture of a rectangle is from the driver's, cut out before into then.miff, as a share of full
# scale (0 is the same). Only the rectangle is taken of the screen, and kept unencoded: on a loaded machine each look
# counts.
distance() {
    local x=$1 y=$2 w=$3 h=$4
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/now.miff" 2>/dev/null || { echo 1; return; }
    compare -metric RMSE "$work/now.miff" "$work/then.miff" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}
# Whether a control of at most 100 by 100 pixels is, in the driver's PICTURE, nearly one shade inside its outline (a
# spread of grey under 0.045: a caption or an icon inside is 0.06 and more).
plain_inside() {
    local picture=$1 x=$2 y=$3 w=$4 h=$5 spread
    ((w <= 100 && h <= 100)) || return 1
    spread=$(convert "$picture" -crop "$((w - 4))x$((h - 4))+$((x + 2))+$((y + 2))" +repage -colorspace gray \
        -format '%[fx:standard_deviation]' info: 2>/dev/null)
    awk -v s="${spread:-1}" 'BEGIN { exit !(s < 0.045) }'
}
# Waits until the rectangle looks as it did to the driver, twice in a row (the screen has come to rest there: a panel
# that slides or fades in passes the look once), for at least the game time the driver spent before the press and at
# most a minute more ($WINDOW_ROAD_PATIENCE seconds, if given; ten and the driver's wait for the whole screen, before
# a key, where anything moving differs); true when it did. The limit is of real time: on a loaded machine a look at the screen takes
# seconds itself. Alike is a distance under 0.06, or under SPREAD and a margin (0.12 at least) for a control that
# pulses where it stands, whose looks went that far apart for the driver. With SETTLE (a tap on a story's line, or a
# picture, of the whole screen that the driver saw at rest) alike must also be close, under 0.015, or the window must
# stand still from one look to the next: a line still being written is some 0.024 from the driver's whole screen, and
# a tap on it only writes it out where the driver's went on to the next.
await() {
    local seconds=$1 x=$2 y=$3 w=$4 h=$5 picture=$6 spread=${7:-} settle=${8:-} patience=${WINDOW_ROAD_PATIENCE:-60}
    local alike=0
    local width height limit=0.06 looks=2
    # A control that pulses in place is alike once: its place is known to hold, and its look comes round at one beat.
    if [[ -n "$spread" ]]; then
        # At 0.12 at least: the driver's looks, 0.3 s apart, may come at one beat of a pulse and see it little.
        limit=$(awk -v s="$spread" 'BEGIN { l = s + 0.03; print (l < 0.12 ? 0.12 : (l > 0.25 ? 0.25 : l)) }')
        looks=1
    fi
    # A control larger than the screen (an overlay that takes a touch anywhere) is looked at where it shows.
    IFS=x read -r width height <<<"$size"
    ((x < 0)) && w=$((w + x)) x=0
    ((y < 0)) && h=$((h + y)) y=0
    ((x + w > width)) && w=$((width - x))
    ((y + h > height)) && h=$((height - y))
    # A control's own outline is left out of the look: at a shape whose interface is scaled (1920x810 shows 1.125
    # pixels a unit), an edge that falls on the middle of a pixel row is drawn on one side of it by the driver's
    # rasteriser and on the other by the window's GL, and a row of a button 72 pixels high is 0.08 away.
    # A small control whose inside is nearly all one shade (an empty tick box, an empty slot) keeps its outline, which
    # is then what tells it from the dark screen it replaces: without it the terms' first box was alike to the screen
    # before the terms, and pressed before they came.
    if ((w > 16 && h > 16)) && [[ "$x $y ${w}x$h" != "0 0 $size" ]] && ! plain_inside "$picture" "$x" "$y" "$w" "$h"; then
        x=$((x + 2)) y=$((y + 2)) w=$((w - 4)) h=$((h - 4))
    fi
    # The whole screen, before a key or a tap on a story's line, is given ten seconds and as long again as the driver
    # waited: a line that comes after a battle's round comes later in a loaded window, whose frames run its time slower.
    [[ "$x $y ${w}x$h" == "0 0 $size" ]] && patience=$(awk -v s="$seconds" 'BEGIN { printf "%d", 10 + s }')
    convert "$picture" -crop "${w}x${h}+${x}+${y}" +repage "$work/then.miff"
    sleep "$seconds"
    local deadline=$((SECONDS + patience))
    rm -f "$work/last.miff"
    while ((SECONDS < deadline)); do
        kill -0 "$client" 2>/dev/null || closed
        local far
        far=$(distance "$x" "$y" "$w" "$h")
        if awk -v far="${far:-1}" -v limit="$limit" 'BEGIN { exit !(far < limit) }'; then
            if [[ -n "$settle" ]] && ! settled "$far"; then
                alike=0
                mv "$work/now.miff" "$work/last.miff" 2>/dev/null
                sleep 0.3
                continue
            fi
            ((++alike >= looks)) && { sleep 0.3; return 0; }
        else
            alike=0
            sleep 0.5
        fi
    done
    return 1
}

# Whether the whole screen looks as the driver's picture did (under 0.06) on one look within three seconds.
glance() {
    local deadline=$((SECONDS + 3)) far width height
    IFS=x read -r width height <<<"$size"
    convert "$1" "$work/then.miff"
    while ((SECONDS < deadline)); do
        kill -0 "$client" 2>/dev/null || closed
        far=$(distance 0 0 "$width" "$height")
        awk -v far="${far:-1}" 'BEGIN { exit !(far < 0.06) }' && return 0
        sleep 0.3
    done
    return 1
}

# Whether the window's screen, FAR from the driver's, is as close as a screen at rest, or stood still since the last
# look (under 0.005: a few letters written between two looks are more).
settled() {
    awk -v far="$1" 'BEGIN { exit !(far < 0.015) }' && return 0
    [[ -f "$work/last.miff" ]] || return 1
    local moved
    moved=$(compare -metric RMSE "$work/now.miff" "$work/last.miff" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
    awk -v moved="${moved:-1}" 'BEGIN { exit !(moved < 0.005) }'
}

# Where the driver's picture of a rectangle is now on the window's screen, looked for within MARGIN pixels around
# it (or around the same rectangle's place at AT_X AT_Y; the whole screen when no margin), at half size for a narrow
# margin and a quarter else: "X Y DISTANCE" of its middle.
find_look() {
    local x=$1 y=$2 w=$3 h=$4 picture=$5 margin=${6:-} scale=50 left=0 top=0 width height
    local ax=${7:-$1} ay=${8:-$2}
    IFS=x read -r width height <<<"$size"
    if [[ -n "$margin" ]]; then
        left=$((ax - margin < 0 ? 0 : ax - margin))
        top=$((ay - margin < 0 ? 0 : ay - margin))
        width=$((ax + w + margin > width ? width - left : ax + w + margin - left))
        height=$((ay + h + margin > height ? height - top : ay + h + margin - top))
        ((margin > 40)) && scale=25
    else
        scale=25
    fi
    import -window root "$work/screen.png" 2>/dev/null || return 1
    convert "$work/screen.png" -crop "${width}x${height}+${left}+${top}" +repage -resize "$scale%" "$work/around.png"
    # A walking figure is looked for by her own pixels, which the driver wrote beside its picture of the screen: the
    # room she stood before there is left out, and she is found before any other backdrop.
    local alone=${picture%.png}.figure.png
    if [[ -f "$alone" ]]; then
        find_figure "$work/around.png" "$alone" "$x" "$y" "$w" "$h" "$scale" |
            awk -v s=$((100 / scale)) -v l="$left" -v t="$top" -v w="$w" -v h="$h" \
                '{ printf "%d %d %s\n", l + $1 * s + w / 2, t + $2 * s + h / 2, $3 }'
        return
    fi
    convert "$picture" -crop "${w}x${h}+${x}+${y}" +repage -resize "$scale%" "$work/look.png"
    # With MIRRORED, also as in a mirror, and the closer of the two: a crew member walking the other way faces
    # the other way, and is some 0.26 from the driver's picture of her as it stands, 0.17 to 0.21 from its mirror.
    local looks=("$work/look.png") look
    if [[ -n "${MIRRORED:-}" ]]; then
        convert "$work/look.png" -flop "$work/mirror.png"
        looks+=("$work/mirror.png")
    fi
    for look in "${looks[@]}"; do
        compare -metric RMSE -subimage-search "$work/around.png" "$look" null: 2>&1 |
            sed -n 's/.*(\(.*\)) @ \([0-9]*\),\([0-9]*\).*/\2 \3 \1/p'
    done | sort -g -k3 | head -1 |
        awk -v s=$((100 / scale)) -v l="$left" -v t="$top" -v w="$w" -v h="$h" \
            '{ printf "%d %d %s\n", l + $1 * s + w / 2, t + $2 * s + h / 2, $3 }'
}

# Where the figure of ALONE (the driver's picture of her own pixels, the rest clear), cut to the rectangle and
# scaled, fits best in AROUND (as in a mirror too, with MIRRORED): "X Y DISTANCE" of its top left, the distance
# over her pixels alone.
find_figure() {
    local around=$1 alone=$2 x=$3 y=$4 w=$5 h=$6 scale=$7 size
    convert "$alone" -crop "${w}x${h}+${x}+${y}" +repage -resize "$scale%" -depth 8 "rgba:$work/look.rgba"
    size=$(identify -format '%w %h' "$around")
    convert "$around" -depth 8 "rgb:$work/around.rgb"
    "$bin/corvane-look" "$work/around.rgb" $size "$work/look.rgba" \
        $(convert "$alone" -crop "${w}x${h}+${x}+${y}" +repage -resize "$scale%" -format '%w %h' info:) \
        ${MIRRORED:+mirrored}
}

# A press on something that moves by itself (a crew member walking about the lodging, a target in a battle, a
# pulsing map node): as a player would, the window finds it, waits until it stands still (two looks agree), and
# presses it there; then it waits for the next press's control to look as the driver saw it, and tries again while
# it does not and the pressed thing still shows where it was pressed. True when that look came; false with nothing
# left open by a press that went elsewhere.
press_moving() {
    local x=$1 y=$2 w=$3 h=$4 picture=$5 next=$6 found again
    # Its middle is looked for, where it shows more than what stands behind it: a figure among others of its size.
    # The driver presses a walker only once no other figure is drawn there, so that its picture is hers alone.
    local ix=$((x + w / 4)) iy=$((y + h / 6)) iw=$((w / 2)) ih=$((h * 2 / 3))
    # Tried for twice the patience: a crew member in a knot of others stands clear again after a walk or two.
    local deadline=$((SECONDS + 2 * ${WINDOW_ROAD_PATIENCE:-60}))
    # Where it was last found: a look over the whole screen takes a few seconds on a loaded machine, longer than a
    # walker's pause between two walks, so the look after one is made near there, and the second look agrees in time.
    local nx=$ix ny=$iy
    while ((SECONDS < deadline)); do
        kill -0 "$client" 2>/dev/null || closed
        # Near where it was last seen (where the driver saw it, at first), and only else anywhere: two targets of a
        # battle look alike.
        found=$(MIRRORED=1 find_look "$ix" "$iy" "$iw" "$ih" "$picture" "$((w > h ? w : h))" "$nx" "$ny")
        read -r fx fy far <<<"$found"
        if [[ -z "$found" ]] || ! found_by "$far" "$picture"; then
            found=$(MIRRORED=1 find_look "$ix" "$iy" "$iw" "$ih" "$picture")
            read -r fx fy far <<<"$found"
            [[ -z "$found" ]] && continue
            found_by "$far" "$picture" || continue
        fi
        nx=$((fx - iw / 2)) ny=$((fy - ih / 2))
        again=$(MIRRORED=1 find_look "$ix" "$iy" "$iw" "$ih" "$picture" 12 "$((fx - iw / 2))" "$((fy - ih / 2))")
        read -r gx gy _ <<<"$again"
        [[ -z "$again" ]] && continue
        (((gx - fx) ** 2 + (gy - fy) ** 2 <= 64)) || continue
        xdotool mousemove "$gx" "$gy" click 1
        echo "step $step: pressed at $gx $gy, found $far from the driver's picture"
        [[ -z "$next" ]] && return 0
        local opened=0
        opened_panel "$picture" "$next" || opened=$?
        if ((opened == 1)); then
            return 0
        elif ((opened == 2)); then
            # The press opened a panel, but not the driver's: another crew member walked under the pointer, and her
            # gift preview came. The back key closes it, and the one pressed is looked for again.
            echo "step $step: the press opened another's panel; it is closed and the press tried again"
            import -window root "$out/window/other_$(printf %04d $step)_$SECONDS.png"
            close_other_panel
        elif opens_panel "$picture" "$next"; then
            # No panel came where the driver's did: the press met nobody (she walked on), and she is looked for again.
            continue
        elif came "$next"; then
            return 0
        else
            # Pressed again only while it still shows where it was pressed: a screen that changed otherwise took the
            # press somewhere, and another would go further astray.
            again=$(MIRRORED=1 find_look "$ix" "$iy" "$iw" "$ih" "$picture" 24 "$((gx - iw / 2))" "$((gy - ih / 2))")
            read -r _ _ far <<<"$again"
            [[ -n "$again" ]] && found_by "$far" "$picture" || return 1
        fi
    done
    # One last press may have opened another's panel as the time ran out.
    if [[ -n "$next" ]]; then
        local opened=0
        opened_panel "$picture" "$next" || opened=$?
        ((opened == 1)) && return 0
        ((opened == 2)) && close_other_panel
    fi
    return 1
}

# Whether a look found at FAR from the driver's PICTURE is the pressed thing. By the pixels of a walking crew member
# alone (the closer half of them): she was at most 0.114 from the driver's pictures of her on other screens, in
# other steps of her walk and before other backdrops (her cheering with her sword raised the farthest), and
# anything else at least 0.114 (another crew member in blue), over the pictures of six seeds; on each screen she was
# the closest by 0.039 and more, and a press that meets another opens another's preview, which is closed again. By the
# picture as it stands (a target in a battle): within 0.22.
found_by() {
    local limit=0.22
    [[ -f "${2%.png}.figure.png" ]] && limit=0.13
    awk -v far="${1:-1}" -v limit="$limit" 'BEGIN { exit !(far < limit) }'
}

# Closes a panel that a press opened for another (the back key keeps the gift on offer), and waits for it to go.
close_other_panel() {
    xdotool key Escape
    sleep 2
}

# Whether the driver's press opened a panel over the middle of the screen: its middle half changed by more than 0.2
# from the press's picture to the next one's.
opens_panel() {
    local picture=$1 npicture width height middle far
    read -r _ _ _ _ npicture _ <<<"$2"
    IFS=x read -r width height <<<"$size"
    middle="$((width / 2))x$((height / 2))+$((width / 4))+$((height / 4))"
    convert "$picture" -crop "$middle" +repage "$work/before.miff"
    convert "$out/road/$npicture" -crop "$middle" +repage "$work/after.miff"
    far=$(compare -metric RMSE "$work/before.miff" "$work/after.miff" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
    awk -v far="${far:-0}" 'BEGIN { exit !(far > 0.2) }'
}

# What the moving press opened over the middle of the screen, where the driver's press opened a panel (its middle
# half changed much from the press's picture to the next one's: some 0.27 for a gift's preview over the lodging,
# under 0.1 from one target of a battle to the next): the driver's panel (1: it looks as the driver's next picture
# does), another's (2: another crew member's preview is some 0.13 from it), or no panel (0: the window's middle stays
# 0.2 or more from the driver's panel, as the lodging's walking crew do), or none where the driver's press opened
# none (0). A panel is given five seconds to come: in a loaded window a preview came after the look for it.
opened_panel() {
    local picture=$1 npicture width height mx my mw mh far
    read -r _ _ _ _ npicture _ <<<"$2"
    IFS=x read -r width height <<<"$size"
    mx=$((width / 4)) my=$((height / 4)) mw=$((width / 2)) mh=$((height / 2))
    opens_panel "$picture" "$2" || return 0
    convert "$out/road/$npicture" -crop "${mw}x${mh}+${mx}+${my}" +repage "$work/then.miff"
    local until=$((SECONDS + 5))
    while :; do
        far=$(distance "$mx" "$my" "$mw" "$mh")
        awk -v far="${far:-1}" 'BEGIN { exit !(far < 0.2) }' && break
        ((SECONDS < until)) || return 0
        sleep 0.5
    done
    WINDOW_ROAD_PATIENCE=5 await 0 "$mx" "$my" "$mw" "$mh" "$out/road/$npicture" && return 1
    return 2
}

# Whether the next press's control has come as the driver saw it, within a few seconds: where the driver saw it, or
# near there for one that moves by itself too.
came() {
    local nx ny nw nh npicture nmoving nspread found far
    read -r nx ny nw nh npicture nmoving nspread <<<"$1"
    [[ "$nmoving" == pulsing ]] && nx=$((nx + nw / 4)) ny=$((ny + nh / 4)) nw=$((nw / 2)) nh=$((nh / 2))
    if [[ "$nmoving" != moving ]]; then
        WINDOW_ROAD_PATIENCE=5 await 0 "$nx" "$ny" "$nw" "$nh" "$out/road/$npicture" "$nspread"
        return
    fi
    for _ in 1 2 3; do
        sleep 1
        found=$(find_look "$nx" "$ny" "$nw" "$nh" "$out/road/$npicture" "$((nw > nh ? nw : nh))")
        read -r _ _ far <<<"$found"
        [[ -n "$found" ]] && awk -v far="$far" 'BEGIN { exit !(far < 0.12) }' && return 0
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

mapfile -t lines <"$out/road/presses.txt"
: >"$out/steps.txt"
# Each client's resident memory, every two seconds (WINDOW_MEMORY_EVERY), against the step begun last
# (window_memory.sh gives the format), so that the steps that hold the most are known, and a client's log of the same
# moment found.
rm -f "$out/memory.txt"
read_memory "$out/steps.txt" "$out/readings.txt" 2>/dev/null &
reader=$!
pids+=("$reader")
step=0
sure=0
unsure=0
unlike=0
unseen=0
owed=0
started=$SECONDS
for ((index = 0; index < ${#lines[@]}; index++)); do
    line=${lines[index]}
    step=$((step + 1))
    read -r seconds verb rest <<<"${line%%|*}"
    # When each step began, for setting what is measured of the window beside the step it was at.
    printf '%s %d %s\n' "$(date +%s.%N | cut -c1-14)" "$step" "${line%%|*}" >>"$out/steps.txt"
    # What a picture's look took beyond the driver's time is taken off the wait before the next step: a picture
    # presses nothing, and a battle that runs on meanwhile must not run past the press that follows it.
    if ((owed > 0)); then
        seconds=$(awk -v s="$seconds" -v o="$owed" 'BEGIN { d = s - o; printf "%.2f", (d > 0 ? d : 0) }')
        owed=0
    fi
    what=${rest% }
    # Typed text is taken as written, its spaces at either end too, which the read above strips.
    if [[ "$verb" == type ]]; then
        what=${line%%|*}
        what=${what#* type }
        what=${what% }
    fi
    look=""
    [[ "$line" == *"|"* ]] && look=${line#*| }
    read -r -a word <<<"$what"
    read -r x y w h picture moving spread <<<"$look"
    if [[ "$verb" == tap && "$moving" == moving && "$x $y ${w}x$h" != "0 0 $size" ]]; then
        # The next line's look, for knowing that the press went home.
        next=""
        [[ "${lines[index + 1]:-}" == *"|"* ]] && next=${lines[index + 1]#*| }
        sleep "$seconds"
        if ! press_moving "$x" "$y" "$w" "$h" "$out/road/$picture" "$next"; then
            # What follows (a gift's count, its giving) was for what this press opened: pressed all the same it
            # lands on the room behind, on whoever walks there. The road stops.
            echo "step $step ($verb $what, which moves by itself): it was never found standing still and pressed" \
                "home; the road stops here, as the steps after it would press in another screen than the driver's"
            import -window root "$out/window/lost_$(printf %04d $step).png"
            exit 1
        fi
        sure=$((sure + 1))
        continue
    fi
    if [[ -n "$look" ]]; then
        # A pulsing control is looked at in its middle half, as the driver measured its pulse there.
        [[ "$moving" == pulsing ]] && x=$((x + w / 4)) y=$((y + h / 4)) w=$((w / 2)) h=$((h / 2))
        settle=""
        [[ "$verb" =~ ^(tap|shot)$ && -z "$moving" && "$x $y ${w}x$h" == "0 0 $size" ]] && settle=1
        wait_for=$seconds patience=${WINDOW_ROAD_PATIENCE:-60}
        # An awaited caption is looked for at once, and for as long as the driver waited besides: the window's
        # waits for the lines before it already took their time, and a round's caption slept past shows no more.
        if [[ "$verb" == see ]]; then
            patience=$(awk -v s="$seconds" -v p="$patience" 'BEGIN { printf "%d", p + s + 1 }')
            wait_for=0
        fi
        looked=$SECONDS
        alike=0
        if [[ "$verb" == shot && "$moving" == moving ]]; then
            # A picture of a screen that moved by itself for the driver (a battle on auto) never stands still here
            # either: it is taken at the driver's moment, once one look finds the screen like the driver's, or three
            # seconds after. Waiting for it to rest held the road for a quarter of a minute while the battle ran on.
            sleep "$wait_for"
            glance "$out/road/$picture" && alike=1
        else
            WINDOW_ROAD_PATIENCE=$patience await "$wait_for" "$x" "$y" "$w" "$h" "$out/road/$picture" "$spread" \
                "$settle" && alike=1
        fi
        [[ "$verb" == shot ]] && owed=$(awk -v t=$((SECONDS - looked)) -v s="$seconds" 'BEGIN { print int(t - s) }')
        if ((alike)); then
            [[ "$verb" =~ ^(shot|see)$ ]] || sure=$((sure + 1))
        elif [[ "$verb" == see ]]; then
            # A caption that the driver waited for (a battle's next round) and the window did not show so: the next
            # press still waits for its own control.
            unseen=$((unseen + 1))
            echo "step $step (see $what): the window never showed the caption as the driver did; played on"
        elif [[ "$verb" == shot ]]; then
            # A picture presses nothing: one of a battle or a walk in the lodging shows another moment of it.
            unlike=$((unlike + 1))
            echo "step $step (shot $what): the window never looked as the driver's picture did; taken as it was"
        else
            unsure=$((unsure + 1))
            echo "step $step ($verb $what): the window never looked as the road did; pressed all the same"
            import -window root "$out/window/unsure_$(printf %04d $step).png"
        fi
    elif [[ "$verb" == client ]]; then
        # The driver's time before a switch can be the time that the first client ran while the other played (a second
        # pilot's whole tutorial, some seven minutes); the window's clients have run side by side all that while.
        sleep "$(awk -v s="$seconds" 'BEGIN { print (s < 5 ? s : 5) }')"
    else
        sleep "$seconds"
    fi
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
done
sleep 2
import -window root "$out/window/end.png"
sum_up_memory
presses=$(grep -cE '^[0-9.]+ (tap|drag|hold|type|back) ' "$out/road/presses.txt")
echo "$step steps played in the window in $(((SECONDS - started) / 60)) minutes (load $(cut -d' ' -f1-3 /proc/loadavg)):" \
    "$presses presses and keys, $sure of them sure and $unsure unsure; $unlike pictures unlike the driver's;" \
    "$unseen awaited captions never shown as the driver's;" \
    "the pictures are in $out/window"
