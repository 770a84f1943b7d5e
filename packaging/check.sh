#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# packaging/check.sh [BUILD_DIR]
# Makes the Debian package from a build (cpack -G DEB) and checks it: the desktop entry
# (desktop-file-validate), the AppStream data (appstreamcli validate --no-net), lintian with
# no error, the dependencies dpkg-shlibdeps found, and the installed tree itself: unpacked into
# a throwaway folder, its menu command gives a new learner a course folder and starts the
# lesson player there (on a private X display), and a second run keeps the learner's settings.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$build"
rm -f japanese-lesson-player_*.deb
(umask 022 && cpack -G DEB >/dev/null)
deb=$(ls japanese-lesson-player_*.deb)
echo "package: $build/$deb"

desktop-file-validate "$top/packaging/japanese-lesson-player.desktop"
appstreamcli validate --no-net "$top"/packaging/*.metainfo.xml
lintian --fail-on error --tag-display-limit 0 "$deb"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-noto-cjk qt6-qpa-plugins libqt6widgets6 libsdl2-mixer-2.0-0 libmdb3 libaubio5; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

# The unpacked tree, run as a learner who has never run it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
command=$work/root/usr/bin/japanese-lesson-player
"$command" --help | grep -q "^usage: japanese-lesson-player" || fail "--help"
for program in Selvorn Tovanel Nuvessa lessondb; do
    "$work/root/usr/lib/japanese-lesson-player/$program" --help | grep -q "^usage: $program" || fail "$program --help"
done
[ -f "$work/root/usr/lib/japanese-lesson-player/voice-aubio.so" ] || fail "the voice analysis module is not beside the programs"
"$work/root/usr/lib/japanese-lesson-player/lessondb" check "$work/root/usr/share/japanese-lesson-player/course" >/dev/null \
    || fail "the installed course has problems"
mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"

# The window driver's functions report failures by their status: from here on each step
# says what its failure means.
set +e
# shellcheck source-path=SCRIPTDIR source=../tests/support/window_driver.sh
source "$top/tests/support/window_driver.sh"
trap 'ui_quit; rm -rf "$work"' EXIT
ui_display || fail "no X display"
course=$work/home/.local/share/japanese-lesson-player/course
learner=(HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy)
ui_start "$work/first.log" "${learner[@]}" XDG_DATA_HOME= "$command" || fail "the first run shows no lesson window"
ui_wait_log "^ *[0-9]+ program\.start $course\$" || fail "the player does not run on $course"
ui_stop
for file in setting/system.ini data/shuju.dat Recorder.wav main Selvorn Tovanel Nuvessa; do
    [ -e "$course/$file" ] || fail "the learner's course lacks $file"
done
[ -w "$course/setting/system.ini" ] || fail "the learner's settings file is not writable"
printf '[study]\r\nkecheng=dext3\r\n' > "$course/setting/system.ini"
ui_start "$work/second.log" "${learner[@]}" XDG_DATA_HOME= "$command" || fail "the second run shows no lesson window"
ui_wait_log 'settings\.read study/kecheng = dext3$' || fail "the second run did not keep the learner's settings"
ui_stop
echo "the package $deb is in order"
