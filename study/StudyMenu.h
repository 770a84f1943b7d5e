// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "window/Hosted.h"

namespace platform {
class ProfileFile;
class TimerControl;
} // namespace platform

namespace content {
class TextPanes;
}

namespace window {
class EffectSounds;
}

namespace study {

class ItemAudio;
class VoiceRecording;

// The five menu buttons of the main view: follow-read, listen-read and repeat-read switch the
// screen and the study mode; course choice writes "xuanze" = "main" into the settings file,
// starts the course chooser and ends the program (when the chooser cannot be started the
// window stays, the learner told why); the dictionary starts beside the window.
// Every click first ends whatever was going on (run, pause, clip, recording).
class StudyMenu {
public:
    struct Controls {
        std::array<window::Button, 6> xuanxiang; // 1..5, the menu
        std::array<window::Control, 6> xuanxiang1 {}; // 1..5, the pressed pictures
        std::array<window::Button, 11> jibenbtn; // the members window::jiben names
        window::Button soundbtn, previewbtn, nextbtn;
        window::Control controlframe1 = nullptr, recordframe = nullptr, genduframe = nullptr;
        window::Control cishulabel = nullptr, miaoshulabel = nullptr, recordlabel = nullptr;
        platform::TimerControl* Timer1 = nullptr;
        platform::TimerControl* recordcount = nullptr;
    };
    struct State {
        int& studyMode;
        int& autoPlayState;
        int& loopIndex;
        std::string& profileBuffer;
        const int& pauseSeconds;
        const int& repeatTimes;
    };
    // What the menu asks of the window around it.
    struct Outside {
        std::string programFolder;
        // Opens the settings file at a path.
        std::function<std::unique_ptr<platform::ProfileFile>(const std::string& path)> openProfile;
        // Starts a sibling program of the program folder; false when it could not.
        std::function<bool(const char* fileName)> startSibling;
        // Unloads the lesson window: the program ends.
        std::function<void()> unloadWindow;
    };

    StudyMenu(const Controls& controls, State state, Outside outside, window::EffectSounds& effects, ItemAudio& audio,
        VoiceRecording& recording, content::TextPanes& panes)
        : m_c(controls)
        , m_s(state)
        , m_outside(std::move(outside))
        , m_effects(effects)
        , m_audio(audio)
        , m_recording(recording)
        , m_panes(panes)
    {
    }

    void xuanxiangClick(int index);

private:
    void reset();
    void followRead();
    void listenRead();
    void repeatRead();
    void courseChoice();

    Controls m_c;
    State m_s;
    Outside m_outside;
    window::EffectSounds& m_effects;
    ItemAudio& m_audio;
    VoiceRecording& m_recording;
    content::TextPanes& m_panes;
};

} // namespace study
