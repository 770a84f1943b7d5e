// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "window/Hosted.h"

namespace platform {
class ItemPlayer;
class ListView;
class TimerControl;
} // namespace platform

namespace content {
class Navigation;
class TextPanes;
} // namespace content

namespace window {
class EffectSounds;
}

namespace study {

class ItemAudio;
class PassCounter;

// The study-mode controller: what happens when a clip ends (repeat it after a pause, go on to
// the next item in the automatic run, or stop), the pause timer, the automatic run's start
// and stop buttons, listen, previous/next, the sound button, the repeat-count and pause
// spinners and the browse selector.
//
// A setting N pauses N + 1 ticks of 500 ms. Settings are kept within 1..16, and a cycle or a
// pause ends once its counter reaches the setting, so that lowering a setting while it runs,
// or typing a number outside the range, never makes a cycle or a pause endless.
class StudyModes {
public:
    struct Controls {
        std::array<window::Button, 11> jibenbtn; // the members window::jiben names
        window::Button soundbtn, previewbtn, nextbtn; // follow-read screen, manual browsing
        std::array<window::Control, 4> selmag {}; // the browse selector
        window::Control cishutext = nullptr, miaotext = nullptr; // the settings, listen-read bar
        window::Control cishulabel = nullptr, miaoshulabel = nullptr; // the settings, follow-read screen
        platform::ListView* list = nullptr;
        platform::TimerControl* Timer1 = nullptr; // the pause timer
    };
    struct State {
        int& studyMode;
        int& autoPlayState;
        int& autoItemIndex;
        int& repeatTimes;
        int& repeatDone;
        int& pauseSeconds;
        int& pauseTicks;
    };

    StudyModes(const Controls& controls, State state, platform::ItemPlayer& wmp, window::EffectSounds& effects, ItemAudio& audio,
        content::Navigation& navigation, content::TextPanes& panes, PassCounter& passes)
        : m_c(controls)
        , m_s(state)
        , m_wmp(wmp)
        , m_effects(effects)
        , m_audio(audio)
        , m_navigation(navigation)
        , m_panes(panes)
        , m_passes(passes)
    {
    }

    // Click of jibenbtn(INDEX): effect sound and play count 1, then by index.
    void jibenbtnClick(int index);
    void soundbtnClick();
    void nextbtnClick();
    void previewbtnClick();
    // The player's play-state notification.
    void playStateChange();
    // A tick of the pause timer.
    void pauseTick();
    // Clicks of the spinners (index 1 plus, 2 minus).
    void cishubtnClick(int index);
    void miaoshubtnClick(int index);
    // Click of selmag(INDEX) (1 manual browsing, 3 automatic browsing).
    void selmagClick(int index);
    // Silence (the Esc key): the clip stops, the cycle ends and a run stops as its stop button
    // stops it.
    void silence();

    static constexpr int kMinSetting = 1;
    static constexpr int kMaxSetting = 16;
    static constexpr int kPauseTick = 500; // ms

private:
    // Every cycle a learner starts (a play, a run's start, a step to another item) counts its
    // passes from the first, whatever an earlier cycle left unfinished.
    void beginCycle();
    void startRun();
    void stopRun();
    void endOfRun();
    void listen();
    void startPause();
    void previous();
    void next();
    // One spinner: steps the number in BOX within 1..16, shows it in LABEL, returns it.
    int spin(platform::Control& box, platform::Control& label, int index, int current);

    Controls m_c;
    State m_s;
    platform::ItemPlayer& m_wmp;
    window::EffectSounds& m_effects;
    ItemAudio& m_audio;
    content::Navigation& m_navigation;
    content::TextPanes& m_panes;
    PassCounter& m_passes;
};

// A typed setting kept within 1..16; text that is not a whole number gives FALLBACK.
int settingFrom(const std::string& text, int fallback);

} // namespace study
