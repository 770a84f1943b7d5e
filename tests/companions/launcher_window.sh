#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# launcher_window.sh TOVANEL SAMPLE_COURSE WORK_DIR
# The launcher's window on a private X display, clicked as a learner would: it shows the
# current lesson; 使用帮助 starts the help and stays; 课程选择 notes that the chooser was
# entered from here ([tongji] xuanze=Tovanel, nothing else changes), starts it and ends;
# 学习课文 starts the player and ends; 退出 ends and starts nothing.
set -uo pipefail
tovanel=$1 sample=$2 work=$3
# shellcheck source-path=SCRIPTDIR source=../support/window_driver.sh
source "$(dirname "$0")/../support/window_driver.sh"
# shellcheck source-path=SCRIPTDIR source=companion_driver.sh
source "$(dirname "$0")/companion_driver.sh"
UI_FORM=$CW_SOURCE/resources/forms/tovanel.json
rm -rf "$work" && mkdir -p "$work/runtime" && chmod 700 "$work/runtime" || exit 1
export XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8
course=$work/course
cw_course "$course" "$sample" || exit 1
cw_fake_programs "$course" main Selvorn Nuvessa || exit 1
cp "$tovanel" "$course/Tovanel" || exit 1
cp "$course/setting/system.ini" "$work/system.ini.before"

ui_display || exit 1
trap ui_quit EXIT
started() { cat "$course/started.txt" 2>/dev/null; }

cw_start "$work/home.log" '^日语学习$' "$course/Tovanel" || ui_fail
ui_wait_log "settings\.read setting/kechengming = Lesson1  家庭问候\$" || ui_fail
ui_shot "$work/launcher.png" || ui_fail
ui_click helpbtn || ui_fail
ui_wait_log "sibling\.start $course/Nuvessa: started" || ui_fail
ui_until 5 test -s "$course/started.txt" || ui_fail "the help did not run"
[ "$(started)" = "Nuvessa " ] || ui_fail "started: $(started)"
_ui_running || ui_fail "the launcher ended after the help"
ui_click choosebtn || ui_fail
ui_wait_log "sibling\.start $course/Selvorn: started" || ui_fail
ui_wait_exit || ui_fail "the launcher did not end after the course choice"
{ cw_gbk "$work/system.ini.before"; printf '[tongji]\nxuanze=Tovanel\n'; } >"$work/expected.txt"
cw_gbk "$course/setting/system.ini" | diff "$work/expected.txt" - || ui_fail "the settings are not the old ones with xuanze=Tovanel"

for case in "studybtn|main" "quitbtn|" "exitbtn|"; do
    button=${case%%|*} program=${case#*|}
    rm -f "$course/started.txt"
    cw_start "$work/$button.log" '^日语学习$' "$course/Tovanel" || ui_fail
    ui_click "$button" || ui_fail
    ui_wait_exit || ui_fail "$button did not end the launcher"
    [ "$UI_STATUS" = 0 ] || ui_fail "$button: exit status $UI_STATUS"
    if [ -n "$program" ]; then
        ui_until 5 test -s "$course/started.txt" || ui_fail "$button started nothing"
        [ "$(started)" = "$program " ] || ui_fail "$button started: $(started)"
    else
        sleep 0.3 # what a detached start would have written by now
        [ ! -e "$course/started.txt" ] || ui_fail "$button started: $(started)"
    fi
done
echo "the launcher handed over as a learner sees it"
