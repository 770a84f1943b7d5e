#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# course_flow.sh COURSE_DIR WORK_DIR
# The lesson player and its companions together, on a copy of the course folder the build lays
# out (programs included), on a private X display, as a learner goes through them: 课程选择 in
# the player opens the course chooser; ↓ Enter there chooses lesson 2 and the player comes back
# on it; 返回 in the player opens the launcher; 使用帮助 there opens the help; Esc closes the
# help and 退出 the launcher. Pictures of each window are left in WORK_DIR.
set -uo pipefail
sample=$1 work=$2
# shellcheck source-path=SCRIPTDIR source=../support/window_driver.sh
source "$(dirname "$0")/../support/window_driver.sh"
# shellcheck source-path=SCRIPTDIR source=companion_driver.sh
source "$(dirname "$0")/companion_driver.sh"
rm -rf "$work" && mkdir -p "$work/runtime" && chmod 700 "$work/runtime" || exit 1
export XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8 SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
course=$work/course
cw_course "$course" "$sample" || exit 1
cp "$sample/main" "$sample/Selvorn" "$sample/Tovanel" "$sample/Nuvessa" "$course/" || exit 1

ui_display || exit 1
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    ui_quit
}
trap cleanup EXIT
# The program UI_PID stands for now was started by another one: not our child to wait for.
gone() { ! kill -0 "$UI_PID" 2>/dev/null; }
await_end() { _ui_await "$UI_DEADLINE" "" gone || ui_fail "$1 did not end"; }

UI_FORM=$CW_SOURCE/resources/forms/main.json
ui_start "$work/player.log" "$course/main" --folder "$course" || ui_fail
ui_shot "$work/1-player-lesson1.png" || ui_fail
ui_click xuanxiang 4 || ui_fail
ui_wait_log "sibling\.start $course/Selvorn\.exe: started $course/Selvorn\$" || ui_fail
ui_wait_exit || ui_fail "the player did not end for the course choice"

cw_find '^课程选择' || ui_fail
pids+=("$UI_PID")
ui_shot "$work/2-chooser.png" || ui_fail
cw_key Down Return || ui_fail
await_end "the chooser"
cw_gbk "$course/setting/system.ini" | grep -qx 'kecheng=dext2' || ui_fail "lesson 2 was not chosen: $(cw_gbk "$course/setting/system.ini")"

cw_find '^Tovanel$' || ui_fail "the player did not come back"
pids+=("$UI_PID")
sleep 1 # the window's first picture
ui_shot "$work/3-player-lesson2.png" || ui_fail
UI_FORM=$CW_SOURCE/resources/forms/main.json
{ ui_move backbtn && ui_xdo click 1; } || ui_fail
await_end "the player"

cw_find '^日语学习$' || ui_fail "the launcher did not open"
pids+=("$UI_PID")
launcher=$UI_PID launcherWin=$UI_WIN
ui_shot "$work/4-launcher.png" || ui_fail
UI_FORM=$CW_SOURCE/resources/forms/tovanel.json
{ ui_move helpbtn && ui_xdo click 1; } || ui_fail

cw_find '^帮助' || ui_fail "the help did not open"
pids+=("$UI_PID")
ui_shot "$work/5-help.png" || ui_fail
cw_key Escape || ui_fail
await_end "the help"

UI_PID=$launcher UI_WIN=$launcherWin
kill -0 "$UI_PID" 2>/dev/null || ui_fail "the launcher ended with the help"
{ ui_move quitbtn && ui_xdo click 1; } || ui_fail
await_end "the launcher"
UI_PID=""
echo "the player and its companions handed over to each other as a learner sees it"
