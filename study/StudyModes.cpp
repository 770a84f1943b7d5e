// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/StudyModes.h"

#include <algorithm>

#include "content/Navigation.h"
#include "content/TextPanes.h"
#include "controls/button/ButtonEx.h"
#include "platform/audio/ItemPlayer.h"
#include "platform/window/ListView.h"
#include "platform/window/TimerControl.h"
#include "study/ItemAudio.h"
#include "study/PassCounter.h"
#include "window/EffectSounds.h"
#include "window/Numbers.h"
#include "window/StudyNames.h"

namespace study {

using namespace window::jiben;
namespace studymode = window::studymode;
namespace autoplay = window::autoplay;

// The fallback is clamped as well. "40" gives 16, "0" gives 1, and "abc" with fallback 20 gives
// 16.
int settingFrom(const std::string& text, int fallback)
{
    const long n = window::wholeNumber(text, fallback);
    return static_cast<int>(std::clamp<long>(n, StudyModes::kMinSetting, StudyModes::kMaxSetting));
}

void StudyModes::startPause()
{
    // The counter restarts before the timer runs, so each pause counts its ticks from zero.
    m_s.pauseTicks = 0;
    m_c.Timer1->setInterval(kPauseTick);
}

void StudyModes::beginCycle()
{
    // A repeatDone of 1 means the first pass of the new cycle is the one sounding.
    m_s.repeatDone = 1;
}

void StudyModes::jibenbtnClick(int index)
{
    m_effects.playEffectSound(window::effect::kClique);
    // Every click sets a play count of 1. A clip therefore sounds once per start, and its repeats
    // come only from the pause cycle here.
    m_wmp.setPlayCount(1);
    switch (index) {
    case kStartRun: startRun(); break;
    case kStopRun: stopRun(); break;
    case kPrevious:
    case kRepeatPrevious: previous(); break;
    case kNext:
    case kRepeatNext: next(); break;
    case kListen: listen(); break;
    case kReference: m_audio.referenceAudio(); break;
    default: break;
    }
}

void StudyModes::previous()
{
    beginCycle();
    // Navigation moves before the panes redraw, so the panes show the new item.
    m_navigation.prei();
    m_panes.xiantext();
    m_audio.wmpnoplay();
}

void StudyModes::next()
{
    beginCycle();
    m_navigation.nexti();
    m_panes.xiantext();
    m_audio.wmpnoplay();
}

void StudyModes::startRun()
{
    auto& c = m_c;
    c.jibenbtn[kStopRun].setVisible(true);
    c.jibenbtn[kStartRun].setVisible(false);
    c.selmag[1]->setEnabled(false);
    c.selmag[3]->setEnabled(false);
    // The state is set to stopped before halt, so the stop notification returns early in
    // follow-read and does not step to another item.
    m_s.autoPlayState = autoplay::kStopped;
    c.Timer1->setInterval(0);
    m_audio.halt();
    // autoItemIndex is a 1-based row number. Row 1 plays, then the index becomes 2, the row that
    // wmpdiao takes when row 1's cycle completes.
    m_s.autoItemIndex = 1;
    c.list->select(1);
    m_panes.xiantext();
    m_audio.wmpplay();
    m_s.autoItemIndex += 1;
    // The run counts as running only after the first clip has started.
    m_s.autoPlayState = autoplay::kRunning;
}

void StudyModes::endOfRun()
{
    auto& c = m_c;
    c.jibenbtn[kStartRun].setVisible(true);
    c.jibenbtn[kStopRun].setVisible(false);
    c.selmag[1]->setEnabled(true);
    c.selmag[3]->setEnabled(true);
}

void StudyModes::stopRun()
{
    endOfRun();
    m_c.Timer1->setInterval(0);
    m_s.autoPlayState = autoplay::kStopped;
    m_audio.halt();
}

void StudyModes::silence()
{
    // The run's buttons are restored only when a run is showing as started.
    if (m_c.jibenbtn[kStopRun].visible())
        endOfRun();
    m_c.Timer1->setInterval(0);
    m_s.autoPlayState = autoplay::kStopped;
    beginCycle();
    m_audio.halt();
}

void StudyModes::listen()
{
    // With no rows there is nothing to play.
    if (m_c.list->rowCount() == 0)
        return;
    m_navigation.reachFirstRow();
    m_audio.wmpplay();
}

void StudyModes::soundbtnClick()
{
    if (m_c.list->rowCount() == 0)
        return;
    // The panes are redrawn only when reachFirstRow returns true.
    if (m_navigation.reachFirstRow())
        m_panes.xiantext();
    m_audio.wmpplay();
}

void StudyModes::nextbtnClick()
{
    beginCycle();
    m_navigation.nexti();
    m_audio.wmpnoplay();
    m_panes.xiantext();
}

void StudyModes::previewbtnClick()
{
    beginCycle();
    m_navigation.prei();
    m_audio.wmpnoplay();
    m_panes.xiantext();
}

void StudyModes::playStateChange()
{
    auto& s = m_s;
    // Only a stop moves a cycle forward; every other play state is ignored.
    const bool stopped = m_wmp.playState() == platform::ItemPlayer::kStopped;
    if (s.studyMode == studymode::kFollowRead) {
        // In follow-read, stops that come while no run is going are ignored.
        if (!stopped || s.autoPlayState == autoplay::kStopped)
            return;
        // With repeatTimes 3: the first stop makes repeatDone 2 and pauses, and the second makes
        // it 3 and pauses. The third stop finds 3 not below 3, resets repeatDone to 1 and
        // completes the item.
        if (s.repeatTimes != 1) {
            if (s.repeatDone < s.repeatTimes) {
                s.repeatDone += 1;
                startPause();
                return;
            }
            s.repeatDone = 1;
        }
        // The item's cycle is complete.
        m_passes.clear();
        // With 5 rows, the index goes from 2 to 6 across the run. At 6 the run's buttons come back
        // through endOfRun.
        if (s.autoItemIndex <= m_c.list->rowCount()) {
            m_audio.wmpdiao();
            m_c.list->setFocus();
            s.autoItemIndex += 1;
        } else {
            endOfRun();
        }
    } else if (window::isListening(s.studyMode)) {
        if (!stopped)
            return;
        if (s.repeatTimes == 1) {
            m_passes.clear();
            return;
        }
        // >= rather than == ends the cycle even when repeatTimes was lowered below repeatDone
        // while it ran.
        if (s.repeatDone >= s.repeatTimes) {
            s.repeatDone = 1;
            m_passes.clear();
            return;
        }
        s.repeatDone += 1;
        startPause();
    }
}

void StudyModes::pauseTick()
{
    auto& s = m_s;
    // With pauseSeconds 2, the ticks take the counter 0→1→2, and the third tick plays the pass: 3
    // ticks of 500 ms.
    if (s.pauseTicks >= s.pauseSeconds) {
        s.pauseTicks = 0;
        m_panes.xiantext();
        // The timer stops before the pass starts, so no tick arrives while the pass sounds.
        m_c.Timer1->setInterval(0);
        m_audio.playPass();
        return;
    }
    s.pauseTicks += 1;
}

int StudyModes::spin(platform::Control& box, platform::Control& label, int index, int current)
{
    // The box text is read rather than CURRENT, so a typed number counts. CURRENT is used only
    // when the text is not a number. Any index other than 1 or 2 only brings the number into
    // range.
    int n = settingFrom(box.text(), current);
    if (index == 1 && n < kMaxSetting)
        ++n;
    else if (index == 2 && n > kMinSetting)
        --n;
    box.setText(window::decimal(n));
    label.setText(window::decimal(n));
    return n;
}

void StudyModes::cishubtnClick(int index)
{
    // The result goes back to shared state; the next stop reads it.
    m_s.repeatTimes = spin(*m_c.cishutext, *m_c.cishulabel, index, m_s.repeatTimes);
}

void StudyModes::miaoshubtnClick(int index)
{
    m_s.pauseSeconds = spin(*m_c.miaotext, *m_c.miaoshulabel, index, m_s.pauseSeconds);
}

void StudyModes::selmagClick(int index)
{
    auto& c = m_c;
    // Index 1 (manual browsing) disables the run buttons and enables manual browsing. Index 3 does
    // the reverse, and the two pairs of selector pictures swap. Any other index does nothing.
    if (index == 1) {
        m_s.studyMode = studymode::kListenRead;
        c.jibenbtn[kStopRun]->setEnabled(false);
        c.jibenbtn[kStartRun]->setEnabled(false);
        c.soundbtn->setEnabled(true);
        c.previewbtn->setEnabled(true);
        c.nextbtn->setEnabled(true);
        c.selmag[0]->setVisible(true);
        c.selmag[1]->setVisible(false);
        c.selmag[2]->setVisible(false);
        c.selmag[3]->setVisible(true);
    } else if (index == 3) {
        c.jibenbtn[kStopRun]->setEnabled(true);
        c.jibenbtn[kStartRun]->setEnabled(true);
        m_s.studyMode = studymode::kFollowRead;
        c.soundbtn->setEnabled(false);
        c.previewbtn->setEnabled(false);
        c.nextbtn->setEnabled(false);
        c.selmag[2]->setVisible(true);
        c.selmag[1]->setVisible(true);
        c.selmag[0]->setVisible(false);
        c.selmag[3]->setVisible(false);
    }
}

} // namespace study
