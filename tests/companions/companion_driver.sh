# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034 # UI_ variables are the window driver's, read by its functions
# companion_driver.sh: what the companions' window tests add to tests/support/window_driver.sh
# (source that first). The companions' windows carry their own titles and layouts.
#
#   cw_start LOG TITLE_ERE PROGRAM [ARG...]
#                          starts PROGRAM --log LOG ARG... on the display (QT_QPA_PLATFORM=xcb,
#                          SDL's dummy audio), waits for its window whose title matches
#                          TITLE_ERE; sets UI_PID, UI_WIN, UI_LOG
#   cw_find TITLE_ERE      waits for a window of any process whose title matches; sets UI_WIN
#                          and UI_PID to it and its process (a program another one started)
#   cw_key KEY...          keys to the window (xdotool key names)
#   cw_course DIR SAMPLE   a course folder DIR: the sample course's lesson file, clips and
#                          Recorder.wav, and fresh settings from resources/course/system.ini
#                          (code page 936, CR LF); no programs
#   cw_fake_programs DIR NAME...
#                          programs NAME in DIR that only note "NAME ARGS" in DIR/started.txt
#   cw_gbk FILE            FILE's text in UTF-8

CW_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

_cw_title=""
_cw_shown() {
    UI_WIN=$(ui_xdo search --all --onlyvisible --pid "$UI_PID" --name "$_cw_title" 2>/dev/null | head -n 1)
    [ -n "$UI_WIN" ]
}

cw_start() {
    UI_LOG=$1 _cw_title=$2
    local program=$3
    shift 3
    : >"$UI_LOG"
    UI_MARK=0 UI_LINE=0 UI_WIN="" UI_STATUS=""
    env QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$program" --log "$UI_LOG" "$@" >"$UI_LOG.out" 2>"$UI_LOG.err" &
    UI_PID=$!
    ui_until "$UI_DEADLINE" _cw_shown && return 0
    echo "cw: no window \"$_cw_title\" of $program: $(_ui_why "$UI_DEADLINE")" >&2
    return 1
}

_cw_any() {
    UI_WIN=$(ui_xdo search --all --onlyvisible --name "$_cw_title" 2>/dev/null | head -n 1)
    [ -n "$UI_WIN" ]
}

cw_find() {
    _cw_title=$1
    UI_PID=""
    if ! _ui_await "$UI_DEADLINE" "" _cw_any; then
        echo "cw: no window \"$_cw_title\" within $UI_DEADLINE s" >&2
        return 1
    fi
    UI_PID=$(ui_xdo getwindowpid "$UI_WIN")
}

cw_key() { ui_xdo windowactivate --sync "$UI_WIN" key --clearmodifiers "$@"; }

cw_course() {
    local dir=$1 sample=$2
    ui_course "$sample" "$dir" || return 1
    iconv -f UTF-8 -t CP936 "$CW_SOURCE/resources/course/system.ini" | sed 's/$/\r/' >"$dir/setting/system.ini"
}

cw_fake_programs() {
    local dir=$1 name
    shift
    for name in "$@"; do
        printf '#!/bin/sh\necho "%s $*" >> "%s/started.txt"\n' "$name" "$dir" >"$dir/$name"
        chmod 755 "$dir/$name"
    done
}

cw_gbk() { iconv -f CP936 -t UTF-8 "$1" | tr -d '\r'; }
