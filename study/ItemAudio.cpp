// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/ItemAudio.h"

#include <algorithm>
#include <cmath>

#include "content/Navigation.h"
#include "content/TextPanes.h"
#include "controls/button/ButtonEx.h"
#include "controls/xp/Xp_ProgressBar.h"
#include "platform/audio/ItemPlayer.h"
#include "platform/window/ListView.h"
#include "platform/window/Notices.h"
#include "platform/window/TimerControl.h"
#include "study/PassCounter.h"
#include "study/Speed.h"
#include "window/StudyNames.h"

namespace study {

const char* const ItemAudio::kPlayingText = "正在播放原音.........";
const char* const ItemAudio::kStoppedText = "已经停止播放原音";

namespace {
constexpr int kPauseTickMs = 500;
constexpr int kReferenceTickMs = 50;
constexpr int kRecordingTickMs = 40;
} // namespace

long roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<long>(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

std::string clipPath(const std::string& programFolder, const std::string& soundName)
{
    return programFolder + "/music/" + soundName + ".mp3";
}

bool ItemAudio::showSelected(bool soundFirst)
{
    auto& c = m_c;
    const int row = c.list->selectedRow();
    if (row < 1)
        return false;
    if (soundFirst)
        c.soundlabel->setText(c.list->cell(row, 2));
    c.zhengwentext[0]->setText(c.list->cell(row, 0));
    c.zhengwentext[1]->setText(c.list->cell(row, 1));
    if (!soundFirst)
        c.soundlabel->setText(c.list->cell(row, 2));
    return true;
}

void ItemAudio::load()
{
    // Another clip takes the player: the reference display of the one before it ends, and so
    // does a single play.
    referenceInterrupted();
    m_afterOnce = nullptr;
    m_sound = m_c.soundlabel->text();
    const std::string path = clipPath(m_folder, m_sound);
    m_wmp.setFileName(path);
    // A clip that cannot be played is handed over all the same (playing it ends at once); why
    // it cannot be played is in the player's own log line.
    if (!m_wmp.problem().empty() && m_notices)
        m_notices->tell("无法播放原音", "原音文件不存在或无法播放：\n" + path);
}

void ItemAudio::startClip()
{
    // A new cycle: its passes are counted from the first.
    m_s.repeatDone = 1;
    load();
    speedForPass(m_s.repeatDone);
    m_wmp.play();
    m_wmp.hold();
    m_wmp.play();
    m_passes.passStarts(m_s.repeatDone, m_s.repeatTimes, m_sound);
}

void ItemAudio::speedForPass(int pass)
{
    m_wmp.setSpeed(m_speed.forPass(pass, m_s.repeatTimes));
}

void ItemAudio::playPass()
{
    // A repetition starts from the stopped clip and takes its pass's speed; the next item of
    // a run was held at its first pass's speed by wmpdiao.
    speedForPass(m_s.repeatDone);
    m_wmp.play();
    m_passes.passStarts(m_s.repeatDone, m_s.repeatTimes, m_sound);
}

void ItemAudio::prepareSelected()
{
    // At 1.0 a clip plays as it is: there is nothing to get ready.
    const int row = m_c.list->selectedRow();
    if (row >= 1 && m_speed.tenths() != Speed::kNormal)
        m_wmp.prepare(clipPath(m_folder, m_c.list->cell(row, 2)));
}

void ItemAudio::playOnce(std::function<void()> after)
{
    if (!showSelected(true))
        return;
    load();
    m_wmp.setSpeed(m_speed.forPass(1, 1));
    m_wmp.play();
    m_wmp.hold();
    m_wmp.play();
    m_passes.clear();
    m_afterOnce = after ? std::move(after) : [] {};
}

void ItemAudio::halt()
{
    m_afterOnce = nullptr;
    m_wmp.halt();
    referenceInterrupted();
    m_passes.clear();
}

void ItemAudio::wmpnoplay()
{
    if (showSelected(true))
        m_c.list->setFocus();
}

void ItemAudio::wmpplay()
{
    if (!showSelected(true))
        return;
    startClip();
    m_c.list->setFocus();
}

void ItemAudio::wmpdiao()
{
    auto& c = m_c;
    if (m_s.autoItemIndex < 1 || m_s.autoItemIndex > c.list->rowCount())
        return;
    m_s.pauseTicks = 0;
    c.Timer1->setInterval(kPauseTickMs);
    c.list->select(m_s.autoItemIndex);
    showSelected(false);
    load();
    speedForPass(1);
    m_wmp.play();
    m_wmp.hold();
}

void ItemAudio::listDblClick()
{
    const int row = m_c.list->selectedRow();
    if (row < 1)
        return;
    m_navigation.listClick();
    if (!window::isListening(m_s.studyMode))
        return;
    m_c.soundlabel->setText(m_c.list->cell(row, 2));
    startClip();
}

void ItemAudio::setBarValue(double seconds)
{
    controls::Xp_ProgressBar& bar = *m_c.playbar;
    long v = roundHalfEven(seconds);
    // The player's position can run a little past the rounded length: never ask the bar for
    // a value it would refuse.
    if (v > bar.Max())
        v = bar.Max();
    if (v < bar.Min())
        v = bar.Min();
    bar.setValue(static_cast<std::int32_t>(v));
}

void ItemAudio::endReference()
{
    m_referenceShown = false;
    m_c.playlabel->setText(kStoppedText);
    if (m_s.progressMode != window::progress::kReference)
        return;
    if (m_c.stoprec.visible()) {
        m_s.progressMode = window::progress::kRecording;
        m_c.recordcount->setInterval(kRecordingTickMs);
    } else {
        m_c.recordcount->setInterval(0);
    }
}

void ItemAudio::referenceInterrupted()
{
    if (m_referenceShown)
        endReference();
}

bool ItemAudio::clipEnded()
{
    if (m_referenceShown) {
        controls::Xp_ProgressBar& bar = *m_c.playbar;
        bar.setValue(bar.Max());
        endReference();
    }
    if (!m_afterOnce)
        return false;
    const std::function<void()> after = std::move(m_afterOnce);
    m_afterOnce = nullptr;
    after();
    return true;
}

void ItemAudio::referenceAudio()
{
    auto& c = m_c;
    if (c.list->rowCount() == 0)
        return;
    m_navigation.reachFirstRow();
    wmpplay();
    controls::Xp_ProgressBar& bar = *c.playbar;
    bar.setValue(0);
    bar.setMin(0);
    const long length = roundHalfEven(m_wmp.duration());
    bar.setMax(static_cast<std::int32_t>(length < 0 ? 0 : length));
    bar.setValue(bar.Min());
    m_s.progressMode = window::progress::kReference;
    c.recordcount->setInterval(kReferenceTickMs);
    c.playlabel->setText(kPlayingText);
    m_referenceShown = true;
}

void ItemAudio::referenceTick()
{
    auto& c = m_c;
    if (c.playbar->Value() == c.playbar->Max()) {
        endReference();
        return;
    }
    // The position of a clip that has just ended reads 0 until its end is reported: the bar
    // of one play never moves back.
    setBarValue(std::max<double>(m_wmp.currentPosition(), c.playbar->Value()));
}

} // namespace study
