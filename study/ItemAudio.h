// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>

#include "window/Hosted.h"

namespace platform {
class ItemPlayer;
class ListView;
class Notices;
class TimerControl;
} // namespace platform

namespace content {
class Navigation;
class TextPanes;
} // namespace content

namespace study {

class PassCounter;
class Speed;

// Between an item row and the loudspeaker: the routines that bring the selected item into
// the main panes and the player, the one routine that starts a clip from its beginning, the
// list's double-click, and the reference-audio button of the recording panel with its bar
// and status line. Clip paths come from soundlabel at the moment of loading. Every halt of
// the item player goes through here, so that the reference display always ends with it.
class ItemAudio {
public:
    struct Controls {
        platform::ListView* list = nullptr;
        window::Control soundlabel = nullptr;
        std::array<window::Control, 2> zhengwentext {}; // main view: Japanese, Chinese
        platform::TimerControl* Timer1 = nullptr; // the pause timer
        platform::TimerControl* recordcount = nullptr; // the progress monitor
        window::ProgressBar playbar;
        window::Control playlabel = nullptr;
        window::Button stoprec; // shown while a take is recorded
    };
    struct State {
        const int& studyMode;
        int& autoItemIndex;
        int& pauseTicks;
        int& progressMode;
        int& repeatDone;
        const int& repeatTimes;
    };

    ItemAudio(const Controls& controls, State state, platform::ItemPlayer& wmp, platform::Notices* notices, std::string programFolder,
        content::Navigation& navigation, content::TextPanes& panes, PassCounter& passes, const Speed& speed)
        : m_c(controls)
        , m_s(state)
        , m_wmp(wmp)
        , m_notices(notices)
        , m_folder(std::move(programFolder))
        , m_navigation(navigation)
        , m_panes(panes)
        , m_passes(passes)
        , m_speed(speed)
    {
    }

    void wmpnoplay();
    void wmpplay();
    void wmpdiao();
    // Loads the clip named by soundlabel and sounds it from its beginning (load, start,
    // hold, start), as a new cycle: every play a learner starts goes through here.
    void startClip();
    // Sounds again what the player holds (the clip that just ended, or the next item's clip
    // held by wmpdiao): pass repeatDone of the cycle starts.
    void playPass();
    // Halts the item player; a reference display still running ends with the stopped text,
    // the bar where it stood, and the pass counter clears.
    void halt();
    // The clip came to its end by itself (before the study modes hear of it): a reference
    // display still running ends with the bar full and the stopped text. Returns true when the
    // end belonged to a single play (playOnce), which the study modes must not repeat.
    bool clipEnded();
    // Sounds the selected row's clip once from its beginning at the chosen speed, outside any
    // repeat cycle; AFTER runs when it comes to its end by itself (not when it is halted or
    // another clip takes the player).
    void playOnce(std::function<void()> after);

    // The selected row is shown: its clip will likely play next, so the player may get it ready
    // at the speed in force.
    void prepareSelected();

    // The list's DblClick: shows the row as a click does; in the listening modes also sounds
    // its clip from the beginning. The focus stays where it is.
    void listDblClick();

    // Click of jibenbtn(4) after the common first steps of every jibenbtn click.
    void referenceAudio();
    // A progress-monitor tick while it follows the reference audio.
    void referenceTick();

    static const char* const kPlayingText; // "正在播放原音........."
    static const char* const kStoppedText; // "已经停止播放原音"

private:
    // Copies the selected row into soundlabel and the two main panes; false with no row.
    bool showSelected(bool soundFirst);
    void load();
    // Sets the bar's value, kept inside its range so that the bar never refuses it.
    void setBarValue(double seconds);
    // Gives the player the speed of pass PASS of the cycle, for the next play from stopped.
    void speedForPass(int pass);
    // Ends the reference display: the stopped text, and the monitor stops, or goes back to
    // following the take when one is being recorded (so its bound is still noticed).
    void endReference();
    void referenceInterrupted();

    Controls m_c;
    State m_s;
    platform::ItemPlayer& m_wmp;
    platform::Notices* m_notices;
    std::string m_folder;
    content::Navigation& m_navigation;
    content::TextPanes& m_panes;
    PassCounter& m_passes;
    const Speed& m_speed;
    std::string m_sound; // the sound name of the clip the player holds
    bool m_referenceShown = false; // the status line says the reference audio is playing
    std::function<void()> m_afterOnce; // set while a single play sounds
};

// Rounds to the nearest whole number, halves to the even neighbour.
long roundHalfEven(double value);

// The item's clip: the program folder, "music", the sound name and ".mp3", joined verbatim.
std::string clipPath(const std::string& programFolder, const std::string& soundName);

} // namespace study
