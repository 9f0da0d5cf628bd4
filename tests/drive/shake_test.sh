#!/usr/bin/env bash
# The shake script says why each run that failed ended, also one that a signal ended without a word, as the kernel's
# out-of-memory killer would, and fails when any did; it plays only the places named, with the options given.
#   shake_test.sh
set -uo pipefail
shake=$(realpath "$(dirname "$0")/shake.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# A driver that passes with seed 1, reports a sanitizer's error with seed 2 and is killed with seed 3.
cat >drive <<'FAKE'
#!/usr/bin/env bash
cat >/dev/null
echo "options: $*"
case $2 in
2) echo "==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1"; exit 1 ;;
3) kill -KILL $$ ;;
esac
FAKE
chmod +x drive
if bash "$shake" ./drive 24 3 2 >run.txt 2>&1; then
    echo "FAILED: the shake passed although two of its seeds failed"
    exit 1
fi
expect() {
    grep -q -- "$1" shake/summary.txt || { echo "FAILED: no line $1 in the summary:"; cat shake/summary.txt; exit 1; }
}
expect '^monkey_lobby_1: passed (at most [0-9]* kB resident'
expect '^monkey_lobby_2: FAILED: ==1==ERROR: AddressSanitizer: heap-use-after-free'
expect '^monkey_lobby_3: FAILED: ended by signal KILL (exit status 137) with no word of its own'
[ "$(grep -c 'passed' shake/summary.txt)" = 8 ] || { echo "FAILED: not 8 runs passed"; cat shake/summary.txt; exit 1; }
mkdir chosen && cd chosen || exit 1
PLACES="mail story" DRIVE_OPTIONS="--drawn --size 1024x768" bash "$shake" ../drive 4 1 2 >run.txt 2>&1 ||
    { echo "FAILED: the shake of two places failed"; cat run.txt; exit 1; }
[ "$(cut -d : -f 1 shake/summary.txt | sort | tr '\n' ' ')" = "monkey_mail_1 monkey_story_1 " ] ||
    { echo "FAILED: not the two places named:"; cat shake/summary.txt; exit 1; }
grep -q -- '--tutorial-done --drawn --size 1024x768 --out' shake/monkey_story_1/output.txt ||
    { echo "FAILED: the driver was not given the options:"; cat shake/monkey_story_1/output.txt; exit 1; }
echo "passed"
