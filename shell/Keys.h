// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace study {
class Speed;
class StudyModes;
class VoiceRecording;
} // namespace study

namespace shell {

struct WindowControls;

// The keyboard: each key stands for a button of the screen in view and clicks it, through the
// button's own Click, when that button is shown and usable, so a key never takes a second
// path through the logic. Space plays the selected item as a double-click on it does (the
// follow-read screen: starts or stops the run); Esc silences everything.
//
//   Space        play the selected item / start or stop the run
//   Left, Right  previous, next item
//   [ ]          slower, faster by 0.1   =  speed back to 1.0
//   R            start or stop a take        P  play the take        M  the reference clip
//   C            the reference clip, then the take
//   Esc          silence: the clip, the cycle or run, the take or its play-back
//   F1           help
//   1 2 3        the study menu: follow-read, listen-read, repeat-read (main view)
//   Backspace    back from the follow-read screen to the main view
// Letters count with or without Shift.
class Keys {
public:
    Keys(WindowControls& controls, study::StudyModes& modes, study::VoiceRecording& recording, study::Speed& speed)
        : m_c(controls)
        , m_modes(modes)
        , m_recording(recording)
        , m_speed(speed)
    {
    }

    // A key pressed in the window (not taken by a box being edited); true when it was used.
    bool keyDown(int keyCode);
    // Every key keyDown() answers, for the window to hand them over whatever has the focus.
    static std::vector<int> commandKeys();
    // Names each button's key in its tool tip, after the tip the button already has.
    void nameKeysInToolTips();

private:
    WindowControls& m_c;
    study::StudyModes& m_modes;
    study::VoiceRecording& m_recording;
    study::Speed& m_speed;
};

} // namespace shell
