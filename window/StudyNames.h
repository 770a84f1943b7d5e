// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers the lesson window's state and controls use, by name. The values are the ones
// the window has always used (the settings file stores the study mode as its number).
namespace window {

// What the window is studying in (the state's studyMode).
namespace studymode {
constexpr int kFollowRead = 1; // the automatic run of the follow-read screen
constexpr int kListenRead = 2; // listen-read, and the follow-read screen's manual browsing
constexpr int kRepeatRead = 3; // voice repeat-read
} // namespace studymode

// Listen-read and repeat-read: the learner picks the item; a clip's end may repeat it.
constexpr bool isListening(int studyMode)
{
    return studyMode == studymode::kListenRead || studyMode == studymode::kRepeatRead;
}

// Whether the automatic run goes on (the state's autoPlayState).
namespace autoplay {
constexpr int kStopped = 1;
constexpr int kRunning = 2;
} // namespace autoplay

// What the progress monitor recordcount follows (the state's progressMode).
namespace progress {
constexpr int kNone = 0;
constexpr int kRecording = 1; // the marquee while a take is recorded
constexpr int kPlayback = 2; // the bar following a take's play-back
constexpr int kReference = 3; // the bar following the reference clip
} // namespace progress

// The effect sounds, by code.
namespace effect {
constexpr int kClique = 61; // Clique.wav: study buttons, category, minimise, leaving
constexpr int kWrong = 62; // wrong.wav
constexpr int kClick = 63; // click.wav: the study menu, help, the follow-read screen's back
} // namespace effect

// The members of the button array jibenbtn (it has no members 5, 6 and 9).
namespace jiben {
constexpr int kStartRun = 0; // 开始跟读, follow-read screen
constexpr int kPrevious = 1; // 上一句, listen-read bar
constexpr int kNext = 2; // 下一句, listen-read bar
constexpr int kStopRun = 3; // 停止跟读, same place as kStartRun
constexpr int kReference = 4; // the reference clip, recording panel
constexpr int kRepeatPrevious = 7; // 上一句, repeat-read bar
constexpr int kRepeatNext = 8; // 下一句, repeat-read bar
constexpr int kListen = 10; // 听读, listen-read bar
constexpr int kAll[] = { kStartRun, kPrevious, kNext, kStopRun, kReference, kRepeatPrevious, kRepeatNext, kListen };
} // namespace jiben

} // namespace window
