#!/usr/bin/env bash
# The window scripts' memory reader sets each client's reading beside the step begun last, and its summary names the
# step of each client's highest reading and counts the readings over the limit.
#   window_memory_test.sh
set -uo pipefail
source "$(dirname "$(realpath "$0")")/window_memory.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
# Two clients as the road starts them (a `corvane` with a player folder of its own): A takes some 40 MB more once the
# second step has begun (once told to, by the file rise), B stays as it was. Their sleeps, left behind when the two are
# killed, must not hold the test's output open.
cp "$(command -v bash)" corvane
(exec -a "corvane --data $work/window/A" ./corvane -c 'until [[ -e rise ]]; do sleep 0.1; done
    big=$(head -c 40000000 /dev/zero | tr "\0" a); sleep 120; :' >/dev/null 2>&1) &
(exec -a "corvane --data $work/window/B" ./corvane -c 'sleep 120; :' >/dev/null 2>&1) &
now() { date +%s.%N | cut -c1-14; }
printf '%s 1 0.50 tap 640 360\n' "$(now)" >steps.txt
WINDOW_MEMORY_EVERY=0.3 read_memory steps.txt readings.txt &
reader=$!
# The second step begins once A has been read in the first: on a loaded machine the first reading may come late.
for ((i = 0; i < 600; ++i)); do
    grep -q '^[0-9.]* A ' readings.txt && break
    sleep 0.1
done
printf '%s 2 1.00 shot newcomer_mail.png\n' "$(now)" >>steps.txt
touch rise
# Until A's rise has been read (on a loaded machine its 40 MB take a while to make), and B's reading after it.
for ((i = 0; i < 600; ++i)); do
    awk '$2 == "A" && $3 >= 40 { risen = 1 } risen && $2 == "B" { found = 1 } END { exit !found }' readings.txt && break
    sleep 0.1
done
kill "$reader"
wait "$reader" 2>/dev/null
memory_summary readings.txt 30 >summary.txt
fail() { echo "FAILED: $1"; cat summary.txt readings.txt; exit 1; }
grep -Eq '^[0-9.]+ A [0-9]+ [0-9.]+ 1 \+[0-9.]+s \| 0.50 tap 640 360$' readings.txt || fail "no reading of A at step 1"
[[ "$(sed -n '/^window A:/,/^window B:/p' summary.txt | grep -m1 ' MB at step ')" =~ ^\ +([0-9]+)\ MB\ at\ step\ 2\ .*shot\ newcomer_mail.png$ ]] ||
    fail "A's highest reading is not at step 2"
((BASH_REMATCH[1] >= 40)) || fail "A's highest reading is under 40 MB"
sed -n '/^window A:/,/^window B:/p' summary.txt | grep -Eq 'readings: .* [1-9][0-9]* over 30 MB' || fail "none of A's over"
sed -n '/^window B:/,$p' summary.txt | grep -Eq 'readings: median [0-9]+ MB.* 0 over 30 MB \(0.0 %\)' || fail "B over"
echo "passed"
