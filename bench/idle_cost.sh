#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the program costs at rest: CPU and each thread's wakes a second over 10 s with the window
# shown, starting 10 s after the last sound (a clip played to its end), CPU over 10 s with the
# pointer resting on a menu button (and how often the window's thread wakes then), the same at
# rest on the repeat-read screen (the recorder open, 10 s after a take was recorded and played
# back), and resident memory after start-up on the sample course. Prints each figure against
# its target.
#
#   bench/idle_cost.sh [MAIN [SECONDS]]    (default build/course/main, 10 s; on a private X
#                                          display with openbox, tests/support/window_driver.sh)
# SDL_AUDIODRIVER is "disk" writing to /dev/null and reading the microphone from /dev/zero unless
# set: like a sound card, it keeps the mixer running; "dummy" does not.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
main=$(realpath "${1:-$top/build/course/main}")
seconds=${2:-10}
# shellcheck source-path=SCRIPTDIR source=../tests/support/window_driver.sh
. "$top/tests/support/window_driver.sh"

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
trap 'ui_quit; rm -rf "$work"' EXIT
export LANG=C.UTF-8 XDG_RUNTIME_DIR=$work/runtime
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-disk} SDL_DISKAUDIOFILE=${SDL_DISKAUDIOFILE:-/dev/null}
export SDL_DISKAUDIOFILEIN=${SDL_DISKAUDIOFILEIN:-/dev/zero}

# CPU time used so far, in microseconds: utime + stime of /proc/PID/stat (clock ticks, charged
# to whoever runs when the tick comes), and the exact run time of all threads in their
# /proc/PID/task/*/schedstat (nanoseconds; threads that ended are not counted).
ticks=$(getconf CLK_TCK)
cpu_stat_us() { sed 's/^.*) //' "/proc/$UI_PID/stat" | awk -v t="$ticks" '{ print ($12 + $13) * 1000000 / t }'; }
cpu_sched_us() { cat /proc/"$UI_PID"/task/*/schedstat | awk '{ n += $1 } END { print n / 1000 }'; }
# Per thread: "NAME VOLUNTARY_SWITCHES RUN_TIME_NS", one line each, in task order.
threads() {
    local t
    for t in /proc/"$UI_PID"/task/*; do
        printf '%s %s %s\n' "$(tr ' ' _ <"$t/comm")" "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status")" \
            "$(awk '{ print $1 }' "$t/schedstat")"
    done
}
# Percent of one core used over SECONDS from now, both ways: "STAT SCHED", two decimals each.
# Also keeps each thread's wakes a second and share in $work/threads.
cpu_percent() {
    local stat sched
    stat=$(cpu_stat_us) sched=$(cpu_sched_us)
    threads >"$work/before"
    sleep "$seconds"
    threads >"$work/after"
    paste -d' ' "$work/before" "$work/after" | awk -v s="$seconds" \
        '$5 - $2 > 0 { printf "    %-16s %6.1f wakes/s %6.2f %%\n", $1, ($5 - $2) / s, ($6 - $3) / s / 1e7 }' >"$work/threads"
    awk -v a="$stat" -v b="$(cpu_stat_us)" -v c="$sched" -v d="$(cpu_sched_us)" -v s="$seconds" \
        'BEGIN { printf "%.2f %.2f", (b - a) / s / 10000, (d - c) / s / 10000 }'
}
# The thread of FILE (from cpu_percent) that woke most often, "NAME WAKES" (none: "- 0").
busiest() { awk '{ w = $2 + 0; if (w > max) { max = w; name = $1 } } END { printf "%s %.1f", (name == "" ? "-" : name), max }' "$1"; }
report_wakes() { # "NAME WAKES" from busiest
    awk -v n="${1% *}" -v w="${1#* }" \
        'BEGIN { printf "%-42s %8s %-4s target <= 2 /s: %s\n", "  wakes of the busiest thread (" n ")", w, "/s", (w + 0 <= 2 ? "met" : "MISSED") }'
}
report() { # WHAT VALUE UNIT TARGET
    awk -v w="$1" -v v="$2" -v u="$3" -v t="$4" \
        'BEGIN { printf "%-42s %8s %-4s target < %s %s: %s\n", w, v, u, t, u, (v + 0 < t + 0 ? "met" : "MISSED") }'
}

ui_display || ui_fail
ui_start "$work/log.txt" "$main" || ui_fail
ui_wait_log 'store.query ' || ui_fail
# Let start-up finish painting and the list fill before measuring.
sleep 2
rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$UI_PID/status")
# A sound, then rest: listen-read (its effect sounds), a double-click on the list's second
# row (its clip plays to its end), then 10 s with the pointer away from the window.
ui_click xuanxiang 2 || ui_fail
ui_wait_log 'effect.play ' || ui_fail
ui_double_click ListView1 "" 100 $((24 + 22 + 11)) || ui_fail
ui_wait_log 'player.end ' 30 || ui_fail
ui_xdo mousemove 1 1
sleep 10
rested=$(grep -c ' audio.rest ' "$work/log.txt")
read -r idle idle_exact <<<"$(cpu_percent)"
cp "$work/threads" "$work/threads.idle"
busiest=$(busiest "$work/threads.idle")
ui_move xuanxiang 1 || ui_fail
sleep 0.1
ui_xdo mousemove_relative 1 0 # the second move over a button shows it hovered
sleep 0.5
read -r hover hover_exact <<<"$(cpu_percent)"
cp "$work/threads" "$work/threads.hover"
# The repeat-read screen, where the recorder is open: a take of 1 s, stopped and played back,
# then 10 s with the pointer away from the window.
ui_click xuanxiang 3 || ui_fail
ui_wait_log 'record\.command open .*: ok' || ui_fail "the recorder did not open"
ui_click startrec || ui_fail
ui_wait_log 'record\.command Record: ok' || ui_fail
sleep 1
ui_click stoprec || ui_fail
ui_wait_log 'record\.command Stop: ok' || ui_fail
ui_click playrec || ui_fail
ui_wait_log 'record\.command Play: ok' || ui_fail
ui_xdo mousemove 1 1
sleep 1.5 # the take plays to its end
sleep 10
rested_after_take=$(tail -n +"$UI_LINE" "$work/log.txt" | grep -c ' audio\.rest ')
read -r repeat repeat_exact <<<"$(cpu_percent)"
repeat_busiest=$(busiest "$work/threads")

echo "idle cost of $main (audio driver $SDL_AUDIODRIVER, $seconds s each)"
report "resident memory after start-up (VmRSS)" "$rss" MiB 80
report "CPU at rest, window shown" "$idle" % 1
report "  the same, exact run time (schedstat)" "$idle_exact" % 1
report_wakes "$busiest"
echo "  the sound output closed at rest: $rested time(s) (\"audio.rest\" in the log)"
cat "$work/threads.idle"
report "CPU with the pointer on a menu button" "$hover" % 1
report "  the same, exact run time (schedstat)" "$hover_exact" % 1
# The window's thread ("main") is absent from the list when it never ran.
report "  wakes of the window's thread" "$(awk '$1 == "main" { w = $2 } END { print w + 0 }' "$work/threads.hover")" /s 10
cat "$work/threads.hover"
report "CPU at rest, repeat-read screen" "$repeat" % 1
report "  the same, exact run time (schedstat)" "$repeat_exact" % 1
report_wakes "$repeat_busiest"
echo "  the sound output closed after the take's play-back: $rested_after_take time(s)"
cat "$work/threads"
