// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>

#include "window/Hosted.h"

namespace platform {
class Form;
class Notices;
class ProgramLauncher;
class TimerControl;
} // namespace platform

namespace study {
class ItemAudio;
}

namespace window {
class EffectSounds;
}

namespace shell {

// What a window frame would offer, done by the window itself: dragging by the two background
// pictures, minimising and restoring through the taskbar proxy `mirror`, closing, going back
// to the launcher, help, the follow-read screen's close and back buttons, and starting the
// sibling programs of the program folder.
//
// The taskbar entry the proxy stands for is the lesson window's own, so minimising the entry
// minimises the window at any time, and one activation of the entry brings it back. From a
// press of a minimise button until the entry is restored the proxy also follows the entry:
// the lesson window is hidden while the entry is minimised and shown again when it is
// restored.
class Chrome {
public:
    struct Controls {
        window::Control genduframe = nullptr; // the follow-read screen
        std::array<window::Control, 4> selmag {}; // its browse selector
        window::Button startRun, stopRun; // jibenbtn 0 and 3
        platform::TimerControl* Timer1 = nullptr; // the pause timer
    };
    struct Outside {
        std::string programFolder;
        platform::ProgramLauncher* launcher = nullptr;
        platform::Notices* messages = nullptr;
        std::function<void()> unloadWindow; // the program ends
    };

    Chrome(const Controls& controls, int& autoPlayState, Outside outside, window::EffectSounds& effects, study::ItemAudio& audio,
        platform::Form& main, platform::Form& mirror)
        : m_c(controls)
        , m_autoPlayState(autoPlayState)
        , m_outside(std::move(outside))
        , m_effects(effects)
        , m_audio(audio)
        , m_main(main)
        , m_mirror(mirror)
    {
    }

    // Loading the proxy: out of sight, following once (which shows the lesson window).
    void loadMirror();
    // The proxy's follow step (run on each change of the entry's state while following).
    void mirrorTick();
    bool isFollowing() const { return m_following; }

    void backgroundMouseDown(int button);
    void minimizeClick();
    void backToLauncher(); // backbtn and exit(0)
    void exit1Click(); // close on the follow-read screen
    void backbtn1Click(); // back on the follow-read screen
    void helpbtnClick();

    // Starts a sibling program of the program folder; false when it could not be started. The
    // learner is told why for the programs the learner asks for (course chooser, help,
    // dictionary); the launcher is asked for on the way out, with nobody left to tell.
    bool startSibling(const char* fileName);

private:
    void restFollowReadScreen();

    Controls m_c;
    int& m_autoPlayState;
    Outside m_outside;
    window::EffectSounds& m_effects;
    study::ItemAudio& m_audio;
    platform::Form& m_main;
    platform::Form& m_mirror;
    bool m_following = false; // the proxy's timer is enabled
};

} // namespace shell
