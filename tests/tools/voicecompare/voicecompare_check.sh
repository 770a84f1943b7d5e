#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# voicecompare_check.sh VOICECOMPARE WORK_FOLDER
# Runs the voicecompare command on speech made with espeak-ng (an MP3 model, a slower WAV
# take) and checks the shape of its JSON, its picture, its help and its errors.
set -euo pipefail
bin=$1 work=$2
rm -rf "$work"
mkdir -p "$work" "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*" >&2; exit 1; }

espeak-ng -v ja -w "$work/model.wav" "きょうは いい てんき ですね"
espeak-ng -v ja -s 120 -w "$work/take.wav" "きょうは いい てんき ですね"
lame --quiet -m m -b 64 "$work/model.wav" "$work/model.mp3"

"$bin" "$work/model.mp3" "$work/take.wav" > "$work/out.json" || fail "exit status $? on two good files"
take_samples=$(soxi -s "$work/take.wav")
take_frames=$(( (take_samples * 100 + 22049) / 22050 ))

check() { # check DESCRIPTION JQ_FILTER: the filter must yield true
    jq -e "$2" "$work/out.json" > /dev/null || fail "$1 ($2)"
}
check "the keys" 'keys == ["measures", "model", "path", "similarity", "take"]'
check "one f0 and one energy a frame" '(.model.f0 | length) == (.model.energy | length) and (.take.f0 | length) == (.take.energy | length)'
check "the take's frames: one per 10 ms" "(.take.f0 | length) == $take_frames"
check "the model's length" '(.model.f0 | length) > 100'
check "f0 in Hz, 0 where unvoiced" '[.model.f0[], .take.f0[]] | all(. == 0 or (. >= 50 and . <= 1000))'
check "voiced frames in both" '(.model.f0 | map(select(. > 0)) | length) > 50 and (.take.f0 | map(select(. > 0)) | length) > 50'
check "energy in dB, floor -80" '[.model.energy[], .take.energy[]] | all(. >= -80 and . <= 0)'
check "the path starts at [0, 0]" '.path[0] == [0, 0]'
check "the path ends at the last frames" '.path[-1] == [(.model.f0 | length) - 1, (.take.f0 | length) - 1]'
check "the path moves one frame at a time" \
    '[range(1; .path | length) as $k | [.path[$k][0] - .path[$k - 1][0], .path[$k][1] - .path[$k - 1][1]]]
     | all(. == [1, 0] or . == [0, 1] or . == [1, 1])'
check "the similarity" '(.similarity | type) == "number" and .similarity == (.similarity | floor) and .similarity >= 50 and .similarity <= 100'

# --picture draws the comparison as well, at 580 x 220 or the size asked for.
"$bin" --picture "$work/large.png" "$work/model.mp3" "$work/take.wav" > "$work/out2.json" || fail "--picture exits with $?"
"$bin" --picture "$work/small.png" --size 480x60 "$work/model.mp3" "$work/take.wav" > /dev/null || fail "--size exits with $?"
cmp -s "$work/out.json" "$work/out2.json" || fail "--picture changed the JSON"
[ "$(identify -format %wx%h "$work/large.png")" = 580x220 ] || fail "the picture is not 580 x 220"
[ "$(identify -format %wx%h "$work/small.png")" = 480x60 ] || fail "the picture is not 480 x 60"

"$bin" --help > "$work/help.txt" || fail "--help exits with $?"
grep -q "^usage: voicecompare .*MODEL TAKE$" "$work/help.txt" || fail "--help shows no usage line"

# A file that cannot be read: its name on stderr, status 1, nothing on stdout.
printf 'not a sound' > "$work/broken.wav"
for bad in "$work/missing.wav" "$work/broken.wav"; do
    status=0
    "$bin" "$work/model.mp3" "$bad" > "$work/bad.out" 2> "$work/bad.err" || status=$?
    [ "$status" -eq 1 ] || fail "$bad: exit status $status, not 1"
    grep -qF "$bad" "$work/bad.err" || fail "$bad: stderr does not name the file: $(cat "$work/bad.err")"
    [ ! -s "$work/bad.out" ] || fail "$bad: output on stdout"
done

for args in "$work/model.mp3" "--size 9 $work/model.mp3 $work/take.wav" "--frobnicate $work/model.mp3 $work/take.wav"; do
    status=0
    # shellcheck disable=SC2086
    "$bin" $args > /dev/null 2>&1 || status=$?
    [ "$status" -eq 2 ] || fail "voicecompare $args: exit status $status, not 2"
done
echo "voicecompare: all checks passed"
