#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures of the real window on a private X display with a white desktop
# (tests/support/window_driver.sh), on a copy of the sample course:
# the main view, the follow-read screen, the repeat-read panel after a take compared with its
# model, and the window of the item's kept takes over it.
#
#   tools/screenshots.sh [OUT_DIR]      (default docs/screenshots; build first: tools/build.sh)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/docs/screenshots}")
# shellcheck source-path=SCRIPTDIR source=../tests/support/window_driver.sh
. "$top/tests/support/window_driver.sh"

work=$(mktemp -d)
trap 'ui_quit; rm -rf "$work"' EXIT
mkdir -p "$out"
mkdir -m 700 "$work/runtime"
ui_course "$top/build/course" "$work/course" || exit 1
# A voice for the take: the first sentence said by espeak-ng's Japanese voice, lower than the
# clip's, in the recording format, after a breath of silence.
espeak-ng -v ja -p 30 -s 150 -w "$work/voice.wav" "おとうさん、おはようございます。"
sox "$work/voice.wav" -r 22050 -c 1 -b 16 -e signed-integer -t raw "$work/voice.raw" pad 0.3 30
export LANG=C.UTF-8 XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIOFILEIN=$work/voice.raw

# The screen where the window is, on a white desktop (the window's corners are cut round);
# the pictures hold no time stamps, so two of the same pixels are the same bytes.
still() {
    ui_shot "$work/b.png" || return 1
    cmp -s "$work/a.png" "$work/b.png" && return 0
    mv "$work/b.png" "$work/a.png"
    return 1
}
# Moves the pointer off the window, waits until two screenshots in a row agree, keeps the last.
shot_when_still() {
    ui_xdo mousemove 0 0 || ui_fail
    ui_shot "$work/a.png" || ui_fail
    ui_until 10 still || ui_fail "the window does not settle for $1"
    mv "$work/b.png" "$out/$1"
    echo "wrote $out/$1"
}

ui_display -wr || ui_fail
ui_start "$work/log.txt" "$top/build/course/main" --folder "$work/course" || ui_fail
ui_wait_log 'store.query ' || ui_fail
shot_when_still main-view.png

ui_click xuanxiang 1 || ui_fail
ui_wait_log 'effect.play ' || ui_fail
shot_when_still follow-read.png

ui_click backbtn1 || ui_fail
ui_wait_log 'effect.play ' || ui_fail
ui_click xuanxiang 3 || ui_fail
ui_wait_log 'record.command open .*: ok' || ui_fail
ui_click startrec || ui_fail
ui_wait_log 'record.command Record: ok' || ui_fail
sleep 3.2 # the sentence
ui_click stoprec || ui_fail
ui_wait_log 'compare.shown ' || ui_fail
shot_when_still repeat-read.png

# The takes window over the lesson window, the take compared there too: the whole screen.
ui_click takesbtn || ui_fail
takes=$(ui_until 10 ui_xdo search --onlyvisible --name '^录音记录$') || ui_fail "the takes window does not show"
takes=$(ui_xdo search --onlyvisible --name '^录音记录$' | head -n 1)
# shellcheck disable=SC2034 # xdotool sets all six
eval "$(ui_xdo getwindowgeometry --shell "$takes")" || ui_fail
# 对比 lies at (95, 314) of the takes window, 61 x 27.
ui_xdo mousemove $((X + 125)) $((Y + 327)) click 1 || ui_fail
ui_wait_log 'compare.shown ' || ui_fail
ui_xdo mousemove 0 0 || ui_fail
sleep 1
geometry=$(ui_xdo getwindowgeometry --shell "$UI_WIN") || ui_fail
eval "$geometry"
import -silent -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage -strip -define png:exclude-chunks=date,time "$out/takes.png" || ui_fail
echo "wrote $out/takes.png"
