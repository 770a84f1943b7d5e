#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# chooser_window.sh SELVORN SAMPLE_COURSE WORK_DIR
# The course chooser's window on a private X display, driven with the keys as a learner would:
# it lists the three lessons with the current one selected; ↓ and Enter choose lesson 2 (the
# settings gain its code, part and title, nothing else changes, the player is started and the
# chooser ends); Esc goes back to the player unchanged; with the settings file read-only the
# learner is told, nothing changes and the chooser stays.
set -uo pipefail
selvorn=$1 sample=$2 work=$3
# shellcheck source-path=SCRIPTDIR source=../support/window_driver.sh
source "$(dirname "$0")/../support/window_driver.sh"
# shellcheck source-path=SCRIPTDIR source=companion_driver.sh
source "$(dirname "$0")/companion_driver.sh"
UI_FORM=$CW_SOURCE/resources/forms/selvorn.json
rm -rf "$work" && mkdir -p "$work/runtime" && chmod 700 "$work/runtime" || exit 1
export XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8
course=$work/course
cw_course "$course" "$sample" || exit 1
cw_fake_programs "$course" main Tovanel || exit 1
cp "$selvorn" "$course/Selvorn" || exit 1
# The player writes this before it starts the chooser.
printf '[tongji]\r\nxuanze=main\r\n' >>"$course/setting/system.ini" || exit 1
cp "$course/setting/system.ini" "$work/system.ini.before"

ui_display || exit 1
trap ui_quit EXIT

# Chosen: lesson 2.
cw_start "$work/choose.log" '^课程选择' "$course/Selvorn" || ui_fail
ui_wait_log "program\.start $course\$" || ui_fail "not on the folder it was started from"
ui_wait_log "store\.lessons $course/data/shuju\.dat: 3 lessons\$" || ui_fail
ui_shot "$work/chooser.png" || ui_fail
cw_key Down Return || ui_fail
ui_wait_log "chooser\.choose dext2 Lesson2  学校生活\$" || ui_fail
ui_wait_log "sibling\.start $course/main: started $course/main\$" || ui_fail
ui_wait_exit || ui_fail "the chooser did not end"
[ "$UI_STATUS" = 0 ] || ui_fail "exit status $UI_STATUS"
cw_gbk "$work/system.ini.before" | sed 's/^kechengming=.*/kechengming=Lesson2  学校生活/; s/^kecheng=.*/kecheng=dext2/; s/^kewen=.*/kewen=基本课文/' >"$work/expected.txt"
cw_gbk "$course/setting/system.ini" >"$work/after.txt"
diff "$work/expected.txt" "$work/after.txt" || ui_fail "the settings are not the old ones with lesson 2"
[ "$(cat "$course/started.txt")" = "main " ] || ui_fail "started: $(cat "$course/started.txt")"

# Back with Esc: nothing changes, the player comes back.
cp "$course/setting/system.ini" "$work/system.ini.chosen"
rm -f "$course/started.txt"
cw_start "$work/back.log" '^课程选择' "$course/Selvorn" || ui_fail
cw_key Up Escape || ui_fail
ui_wait_log "chooser\.back main\$" || ui_fail
ui_wait_exit || ui_fail "the chooser did not end after Esc"
cmp "$work/system.ini.chosen" "$course/setting/system.ini" || ui_fail "Esc changed the settings"
[ "$(cat "$course/started.txt")" = "main " ] || ui_fail "started after Esc: $(cat "$course/started.txt")"

# A read-only settings file: told, nothing written, nothing started, the chooser stays.
rm -f "$course/started.txt"
chmod 444 "$course/setting/system.ini"
cw_start "$work/readonly.log" '^课程选择' "$course/Selvorn" || ui_fail
cw_key Down Return || ui_fail
ui_dismiss "无法保存课程选择" || ui_fail
ui_wait_log "notice 无法保存课程选择: 设置文件无法写入" || ui_fail
_ui_running || ui_fail "the chooser ended"
[ ! -e "$course/started.txt" ] || ui_fail "started: $(cat "$course/started.txt")"
cmp "$work/system.ini.chosen" "$course/setting/system.ini" || ui_fail "the read-only settings changed"
ui_stop
echo "the course chooser chose, went back and refused as a learner sees it"
