#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's window among other windows, under openbox, driven as a learner drives it
# with the taskbar and the window list (xdotool stands in for both):
#  - minimised with its own button or from the taskbar, one activation brings it back, every
#    time;
#  - switching to another program and back, or minimising and restoring, changes nothing in
#    the window: the chosen category is not run again and a focused check box keeps its face;
#  - notices stand above the window, centred on it, also at start-up before the window is
#    first shown, and while it is minimised (then centred on the screen).
#
#   window_manager.sh MAIN COURSE_DIR WORK_DIR
# COURSE_DIR is the sample course the build lays out. Starts its own X display
# (tests/support/window_driver.sh); screenshots are kept in WORK_DIR.
set -uo pipefail
main=$1 sample=$2 work=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/window_driver.sh
. "$top/tests/support/window_driver.sh"

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
course=$work/course
ui_course "$sample" "$course" || exit 1
export LANG=C.UTF-8 XDG_RUNTIME_DIR=$work/runtime SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
other=""
trap '[ -n "$other" ] && kill "$other" 2>/dev/null; ui_quit' EXIT
ui_display || ui_fail

# Whether window WIN is shown: mapped and viewable, in the normal (not iconic) state.
shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' && xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
# Whether window WIN stays shown for a while (a window taken back soon after is not back).
stays_shown() {
    local i
    for i in 1 2 3 4 5 6; do
        shown "$1" || return 1
        sleep 0.1
    done
}
# The learner activates the window from the taskbar or the window list.
activate() { ui_xdo windowactivate "$1" 2>/dev/null; }

ui_start "$work/log.txt" "$main" --folder "$course" || ui_fail
ui_wait_log 'store.query study "dext1基本课文": 9 rows' || ui_fail
ui_until 20 shown "$UI_WIN" || ui_fail "the window is not shown"

# --- Minimising and restoring -------------------------------------------------------------
for round in 1 2 3; do
    ui_click Minimize 0 || ui_fail
    ui_until 20 iconic "$UI_WIN" || ui_fail "round $round: the minimise button does not minimise the window"
    activate "$UI_WIN"
    ui_until 5 shown "$UI_WIN" && stays_shown "$UI_WIN" \
        || ui_fail "round $round: one activation does not bring the window back after its minimise button"
done
for round in 1 2; do
    ui_xdo windowminimize "$UI_WIN" || ui_fail
    ui_until 20 iconic "$UI_WIN" || ui_fail "round $round: minimising the taskbar entry does not minimise the window"
    activate "$UI_WIN"
    ui_until 5 shown "$UI_WIN" && stays_shown "$UI_WIN" \
        || ui_fail "round $round: one activation does not bring the window back after the taskbar minimised it"
done

# --- Another program, and back --------------------------------------------------------------
xlogo -geometry 300x300+100+100 >/dev/null 2>&1 &
other=$!
find_other() { other_win=$(ui_xdo search --onlyvisible --class "^xlogo$" 2>/dev/null | head -n 1); [ -n "$other_win" ]; }
ui_until 20 find_other || ui_fail "the other program's window does not show"
ui_xdo windowactivate --sync "$UI_WIN" || ui_fail

# The face of the check box richeck: its 13 × 13 image box, as a hash of its pixels.
box_face() {
    local l t _
    read -r l t _ <<<"$(ui_place richeck)"
    ui_shot "$work/face.png" && convert "$work/face.png" -crop "13x13+$l+$((t + 2))" +repage -format '%#' info:
}
# Leaves the window: another program is activated, then the window again; minimised and
# restored; then nothing the learner did not choose must have happened.
leave_and_come_back() { # WHAT
    ui_mark
    activate "$other_win"
    sleep 0.5
    activate "$UI_WIN"
    ui_until 5 shown "$UI_WIN" || ui_fail "$1: the window does not come back"
    ui_xdo windowminimize "$UI_WIN"
    ui_until 20 iconic "$UI_WIN" || ui_fail "$1: the window does not minimise"
    activate "$UI_WIN"
    ui_until 5 shown "$UI_WIN" || ui_fail "$1: the window does not come back"
    sleep 1
    ! ui_wait_log 'effect\.play|store\.query|player\.' 0 2>/dev/null || ui_fail "$1: coming back to the window ran: $(tail -n +$((UI_MARK + 1)) "$work/log.txt")"
}

# The word category, chosen by a click, keeps the focus; coming back must not run it again.
ui_click ddanxuan 2 || ui_fail
ui_wait_log 'store.query study "dext1单词": 12 rows' || ui_fail
leave_and_come_back "after choosing a category"

# A check box clicked twice (its pane off and on again) keeps the focus; once the pointer has
# left it shows its normal face, and shows it again after the learner comes back.
ui_click richeck || ui_fail
ui_click richeck || ui_fail
ui_xdo mousemove 700 700 || ui_fail
sleep 0.5
face=$(box_face) || ui_fail
cp "$work/face.png" "$work/check-box-before.png"
leave_and_come_back "after clicking a check box"
[ "$(box_face)" = "$face" ] || { cp "$work/face.png" "$work/check-box-after.png"; ui_fail "the check box comes back with another face (see $work/check-box-*.png)"; }

ui_stop
kill "$other" 2>/dev/null
other=""

# --- Where notices stand ----------------------------------------------------------------------
# The program's one notice box now on the screen (any window of it but the lesson window).
notice_box() {
    box=$(ui_xdo search --onlyvisible --pid "$UI_PID" 2>/dev/null | grep -v -x "$UI_WIN" | head -n 1)
    [ -n "$box" ]
}
# "X Y" of the centre of window WIN (its client area).
centre() {
    # shellcheck disable=SC2034 # xdotool sets all six
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(ui_xdo getwindowgeometry --shell "$1")"
    echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
}
# Whether window A's centre lies within 30 pixels of the point X Y (a box's frame moves its
# client area down by its title bar).
centred_at() { # WIN X Y
    local x y
    read -r x y <<<"$(centre "$1")"
    [ $((x - $2)) -le 30 ] && [ $(($2 - x)) -le 30 ] && [ $((y - $3)) -le 30 ] && [ $(($3 - y)) -le 30 ]
}
# Whether window A is stacked above window B.
above() { # A B
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g')
    [ "$(grep -n -x "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)" -gt "$(grep -n -x "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)" ]
}

# A notice of the start-up (the lesson file is missing) stands above the window, centred on it.
mv "$course/data/shuju.dat" "$work/shuju.dat"
ui_start "$work/log.txt" "$main" --folder "$course" || ui_fail
ui_wait_log '^ *[0-9]+ notice ' || ui_fail
ui_until 20 shown "$UI_WIN" || ui_fail "the window is not shown"
ui_until 20 notice_box || ui_fail "no notice box stands on the screen"
sleep 0.5
import -silent -window root "$work/start-up-notice.png"
above "$box" "$UI_WIN" || ui_fail "the start-up notice stands under the window (see $work/start-up-notice.png)"
read -r wx wy <<<"$(centre "$UI_WIN")"
centred_at "$box" "$wx" "$wy" || ui_fail "the start-up notice is not centred on the window (see $work/start-up-notice.png)"
ui_stop
mv "$work/shuju.dat" "$course/data/shuju.dat"

# A notice told while the window is minimised (the follow-read run reaches an item whose clip
# is missing) shows, centred on the screen; brought back, the window comes under it (and as
# the window stands in the middle of the screen, the notice is centred on it).
mv "$course/music/jiben02.mp3" "$work/jiben02.mp3"
ui_start "$work/log.txt" "$main" --folder "$course" || ui_fail
ui_wait_log 'store.query study "dext1基本课文": 9 rows' || ui_fail
ui_until 20 shown "$UI_WIN" || ui_fail "the window is not shown"
ui_click xuanxiang 1 || ui_fail
ui_wait_log 'effect.play .*/music/click.wav' || ui_fail
ui_click jibenbtn 0 || ui_fail
ui_wait_log "player.play $course/music/jiben01.mp3\$" || ui_fail
ui_click Minimize 1 || ui_fail
ui_until 20 iconic "$UI_WIN" || ui_fail "the window does not minimise"
ui_wait_log '^ *[0-9]+ notice ' 30 || ui_fail
ui_until 20 notice_box || ui_fail "no notice box stands on the screen while the window is minimised"
sleep 0.5
import -silent -window root "$work/minimised-notice.png"
iconic "$UI_WIN" || ui_fail "the notice brought the window back"
read -r sw sh <<<"$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')"
centred_at "$box" $((sw / 2)) $((sh / 2)) || ui_fail "the notice is not centred on the screen (see $work/minimised-notice.png)"
activate "$UI_WIN"
ui_until 5 shown "$UI_WIN" || ui_fail "the window does not come back"
sleep 0.5
import -silent -window root "$work/restored-notice.png"
above "$box" "$UI_WIN" || ui_fail "the window brought back covers the notice (see $work/restored-notice.png)"
read -r wx wy <<<"$(centre "$UI_WIN")"
centred_at "$box" "$wx" "$wy" || ui_fail "the notice is not centred on the window brought back (see $work/restored-notice.png)"
mv "$work/jiben02.mp3" "$course/music/jiben02.mp3"

echo "PASS"
