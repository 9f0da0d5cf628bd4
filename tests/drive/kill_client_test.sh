#!/usr/bin/env bash
# Kills the client without warning (SIGKILL) in the middle of the cargo download, just after the settings were changed,
# inside a battle and at a scene change, and each time starts it again on the same player's folder: it must reach the
# lobby with the settings as they were last saved and the cargo whole or fetched again.
#   kill_client_test.sh DRIVE
set -uo pipefail
drive=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
prefs="$data/client/preferences.json"

fail() {
    echo "FAILED: $*"
    [[ -f "$work/run.txt" ]] && grep -v ' info: ' "$work/run.txt" | tail -20
    exit 1
}

# Plays the journey on standard input to the line "clock killpoint", then kills the program at once.
kill_at() {
    local moment=$1
    cat >"$work/moment.journey"
    "$drive" --seed 1 --tutorial-done --data "$data" --out "$work" "$work/moment.journey" >"$work/run.txt" 2>&1 &
    local pid=$!
    for _ in $(seq 1 6000); do
        grep -q '^killpoint:' "$work/run.txt" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    grep -q '^killpoint:' "$work/run.txt" || fail "$moment: the client never got there"
    echo "killed $moment"
}

# Plays the journey on standard input as a new run of the program; true when it passed.
play() {
    cat >"$work/play.journey"
    "$drive" --seed 1 --tutorial-done --data "$data" --out "$work" "$work/play.journey" >"$work/run.txt" 2>&1
}

# Whatever a kill left, the settings file is one that the game wrote whole.
check_preferences() {
    [[ -f "$prefs" ]] || fail "$1: the settings are gone"
    python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$prefs" || fail "$1: the settings are not whole"
    [[ -z $(find "$data" -name '*.unreadable') ]] || fail "$1: the settings were set aside as unreadable"
}

touch_to_start='wait Panel_Title(Clone) 20
wait "Touch to start" 10
tap goTouch'
# After a sign-in, the day's notices stand between the title and the lobby.
into_lobby="$touch_to_start
wait Scene_Lobby 60
wait Panel_Notice(Clone) 20
tap Panel_Notice(Clone)/Window/body/btnClose
gone Panel_Notice(Clone)
gone Panel_Wait(Clone) 10"

kill_at "during the download" <<EOF
$touch_to_start
tap "Guest"
wait "Download" 20
tap "Download"
clock killpoint
wait Panel_Terms(Clone) 60
run 60
EOF
check_preferences "the download"
# The pilot is remembered; what did not reach the cache is asked for again, unless the kill came after the last of it.
fetch_again='wait "Download" 20
tap "Download"'
play <<<"$touch_to_start
see \"New cargo is waiting\" 20" || fetch_again=''
play <<EOF || fail "after the download: the cargo is neither whole nor fetched again"
$touch_to_start
$fetch_again
wait Panel_Terms(Clone) 60
tap toggleLeft
tap toggleRight
tap "Start flying"
wait Scene_Lobby 60
wait Panel_AttendanceResult(Clone) 60
tap "Collect"
gone Panel_AttendanceResult(Clone)
tap Panel_Attendance(Clone)/Window/body/btnClose
wait Panel_Notice(Clone) 20
tap Panel_Notice(Clone)/Window/body/btnClose
gone Panel_Notice(Clone)
gone Panel_Wait(Clone) 10
EOF
echo "back in the lobby after the download"

kill_at "after the settings were changed" <<EOF
$into_lobby
tap btnSetting
wait Panel_Setting(Clone)
tap battleSpeed_3
tap btnClose
gone Panel_Setting(Clone)
clock killpoint
run 60
EOF
check_preferences "the settings"
play <<EOF || fail "after the settings: the lobby or the saved battle speed is lost"
$into_lobby
tap btnSetting
wait Panel_Setting(Clone)
value battleSpeed_3 1
tap btnClose
gone Panel_Setting(Clone)
EOF
echo "back in the lobby with the settings kept"

kill_at "inside a battle" <<EOF
$into_lobby
tap btnWorld
wait Panel_GameModeMenu(Clone)
tap btnStory
wait Panel_Chapter(Clone) 20
gone Panel_Wait(Clone)
tap "1-1"
tap btnEnter
include $(dirname "$(realpath "$0")")/../journeys/parts/sortie_squad_1.journey
wait Panel_StageBattle(Clone) 40
gone UIRoundStart(Clone) 10
tap "AUTO"
run 3
clock killpoint
run 60
EOF
check_preferences "the battle"
play <<<"$into_lobby" || fail "after the battle: the lobby is out of reach"
echo "back in the lobby after the battle"

kill_at "at a scene change" <<EOF
$into_lobby
tap btnWorld
clock killpoint
wait Panel_GameModeMenu(Clone)
run 60
EOF
check_preferences "the scene change"
play <<EOF || fail "after the scene change: the lobby or the saved battle speed is lost"
$into_lobby
tap btnSetting
wait Panel_Setting(Clone)
value battleSpeed_3 1
EOF
echo "back in the lobby after the scene change"
