// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/StudyMenu.h"

#include "content/TextPanes.h"
#include "controls/button/ButtonEx.h"
#include "platform/log/ActionLog.h"
#include "platform/settings/ProfileFile.h"
#include "platform/window/TimerControl.h"
#include "study/ItemAudio.h"
#include "study/VoiceRecording.h"
#include "window/EffectSounds.h"
#include "window/Numbers.h"
#include "window/StudyNames.h"

namespace study {

using namespace window::jiben;

// reset runs before the switch for every index, even one outside 1..5, so any menu click ends the
// run, the pause, the clip and the recording. Index 5 ignores whether the dictionary could be
// started.
void StudyMenu::xuanxiangClick(int index)
{
    reset();
    switch (index) {
    case 1: followRead(); break;
    case 2: listenRead(); break;
    case 3: repeatRead(); break;
    case 4: courseChoice(); break;
    case 5: m_outside.startSibling("Lexaro.exe"); break;
    default: break;
    }
}

void StudyMenu::reset()
{
    auto& c = m_c;
    m_effects.playEffectSound(window::effect::kClick);
    // loopIndex is shared state, and the loop leaves it at 6. Slot 0 of both arrays is never
    // touched. Every button goes back to its unpressed picture; listen-read and repeat-read press
    // their own again afterwards.
    for (m_s.loopIndex = 1; m_s.loopIndex <= 5; ++m_s.loopIndex) {
        c.xuanxiang1[static_cast<size_t>(m_s.loopIndex)]->setVisible(false);
        c.xuanxiang[static_cast<size_t>(m_s.loopIndex)].setVisible(true);
    }
    c.jibenbtn[kListen].setVisible(false);
    c.jibenbtn[kStartRun].setVisible(true);
    c.jibenbtn[kStopRun].setVisible(false);
    // The pause timer gets interval 0 and the state says stopped before the player halts. The stop
    // that the halt reports therefore finds no run to advance.
    c.Timer1->setInterval(0);
    m_s.autoPlayState = window::autoplay::kStopped;
    // halt also ends a reference display and clears the pass counter.
    m_audio.halt();
    c.recordframe->setVisible(false);
    // The device closes on every menu click. repeatRead reopens it, so it stays open only while
    // repeat-read is the mode.
    m_recording.closeDevice();
    c.recordcount->setInterval(0);
}

void StudyMenu::followRead()
{
    auto& c = m_c;
    m_s.studyMode = window::studymode::kFollowRead;
    c.controlframe1->setVisible(false);
    c.jibenbtn[kPrevious].setVisible(false);
    c.jibenbtn[kNext].setVisible(false);
    c.soundbtn->setEnabled(false);
    c.previewbtn->setEnabled(false);
    c.nextbtn->setEnabled(false);
    // The panes are redrawn before the follow-read frame shows, and its labels then show the
    // current pause and repeat settings.
    m_panes.xiantext();
    c.genduframe->setVisible(true);
    c.miaoshulabel->setText(window::decimal(m_s.pauseSeconds));
    c.cishulabel->setText(window::decimal(m_s.repeatTimes));
}

void StudyMenu::listenRead()
{
    auto& c = m_c;
    c.xuanxiang[2].setVisible(false);
    c.xuanxiang1[2]->setVisible(true);
    c.controlframe1->setVisible(false);
    c.jibenbtn[kPrevious].setVisible(true);
    c.jibenbtn[kNext].setVisible(true);
    m_s.studyMode = window::studymode::kListenRead;
    c.jibenbtn[kListen].setVisible(true);
}

void StudyMenu::repeatRead()
{
    auto& c = m_c;
    m_s.studyMode = window::studymode::kRepeatRead;
    c.xuanxiang[3].setVisible(false);
    c.xuanxiang1[3]->setVisible(true);
    c.controlframe1->setVisible(true);
    c.recordframe->setVisible(true);
    c.recordlabel->setText("");
    // Opening follows reset's close from the same click.
    m_recording.openDevice();
}

void StudyMenu::courseChoice()
{
    // profileBuffer is shared state and holds "main" afterwards, whether or not the write
    // succeeds.
    m_s.profileBuffer = "main";
    const std::string path = m_outside.programFolder + "/setting/system.ini";
    // Without an openProfile function, no file is opened and the key is skipped.
    auto profile = m_outside.openProfile ? m_outside.openProfile(path) : nullptr;
    // The course chooser starts whether or not the key could be written; a failure is logged.
    if (profile) {
        const platform::Status written = profile->write("tongji", "xuanze", m_s.profileBuffer);
        // The failure is logged with the error's message, and the course change goes on.
        if (!written)
            platform::actionlog::write("settings.write.failed", written.error().message);
    }
    // Without a course chooser to go to, the window stays and goes on working.
    if (m_outside.startSibling("Selvorn.exe"))
        m_outside.unloadWindow();
}

} // namespace study
