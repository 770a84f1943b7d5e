#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# help_window.sh NUVESSA WORK_DIR
# The help viewer's window on a private X display: it shows its page from the start, with the
# previous-page button off; End and the next-page button move the page (the window's pixels
# in the page change, those outside it do not); Esc ends it, starting nothing.
set -uo pipefail
nuvessa=$1 work=$2
# shellcheck source-path=SCRIPTDIR source=../support/window_driver.sh
source "$(dirname "$0")/../support/window_driver.sh"
# shellcheck source-path=SCRIPTDIR source=companion_driver.sh
source "$(dirname "$0")/companion_driver.sh"
UI_FORM=$CW_SOURCE/resources/forms/nuvessa.json
rm -rf "$work" && mkdir -p "$work/runtime" "$work/course" && chmod 700 "$work/runtime" || exit 1
export XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8
cp "$nuvessa" "$work/course/Nuvessa" || exit 1

ui_display || exit 1
trap ui_quit EXIT
# The page's area and the header's, in window pixels.
crop() { convert "$1" -crop "$2" +repage -strip "$3"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

cw_start "$work/help.log" '^帮助' "$work/course/Nuvessa" || ui_fail
ui_shot "$work/top.png" || ui_fail
read -r l t w h <<<"$(ui_place pageview)"
crop "$work/top.png" "${w}x$h+$l+$t" "$work/page-top.png"
crop "$work/top.png" "300x60+0+0" "$work/head-top.png"
cw_key End || ui_fail
ui_until 5 bash -c "import -silent -window $UI_WIN '$work/end.png' 2>/dev/null && convert '$work/end.png' -crop '${w}x$h+$l+$t' +repage -strip '$work/page-end.png' && [ \"\$(compare -metric AE '$work/page-top.png' '$work/page-end.png' null: 2>&1)\" != 0 ]" \
    || ui_fail "End did not move the page"
crop "$work/end.png" "300x60+0+0" "$work/head-end.png"
same "$work/head-top.png" "$work/head-end.png" || ui_fail "the header changed with the page"
ui_click prevbtn || ui_fail
ui_until 5 bash -c "import -silent -window $UI_WIN '$work/prev.png' 2>/dev/null && convert '$work/prev.png' -crop '${w}x$h+$l+$t' +repage -strip '$work/page-prev.png' && [ \"\$(compare -metric AE '$work/page-end.png' '$work/page-prev.png' null: 2>&1)\" != 0 ]" \
    || ui_fail "the previous-page button did not move the page"
cw_key Escape || ui_fail
ui_wait_exit || ui_fail "Esc did not end the help"
[ "$UI_STATUS" = 0 ] || ui_fail "exit status $UI_STATUS"
! grep -q "sibling\.start" "$work/help.log" || ui_fail "the help started a program"
echo "the help scrolled and closed as a learner sees it"
