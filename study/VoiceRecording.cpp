// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/VoiceRecording.h"

#include "controls/button/ButtonEx.h"
#include "controls/xp/Xp_ProgressBar.h"
#include "platform/log/ActionLog.h"
#include "platform/record/RecordingDevice.h"
#include "platform/window/TimerControl.h"
#include "window/LearnerTexts.h"
#include "window/Numbers.h"
#include "window/StudyNames.h"

namespace study {

const char* const VoiceRecording::kRecordingText = "正在进行录音.......";
const char* const VoiceRecording::kStoppedText = "已经停止录音.......";
const char* const VoiceRecording::kPlayingText = "正在播放录音.......";

namespace {
const char* const kCannotRecord = "无法录音：";
}

void VoiceRecording::cannotRecord(const std::string& why)
{
    // The prefix "无法录音：" is put in front of every reason shown.
    const std::string text = kCannotRecord + why;
    m_c.recordlabel->setText(text);
    // What the panel tells the learner goes to the log as well.
    platform::actionlog::write("record.status", text);
}

void VoiceRecording::send(const char* command)
{
    (void)m_mmc.command(command);
}

void VoiceRecording::openDevice()
{
    // The device is set up before it is opened: no notifications, waiting commands, not shareable,
    // wave-audio type.
    platform::RecordingDevice& mmc = m_mmc;
    mmc.setNotify(false);
    mmc.setWait(true);
    mmc.setShareable(false);
    mmc.setDeviceType("WaveAudio");
    std::string folder = m_folder;
    // A trailing slash is added so the file name can be appended directly.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    m_s.recordFolder = folder;
    // Any earlier session is closed before the file name is changed and the device is reopened.
    send("close");
    mmc.setFileName(m_s.recordFolder + "Recorder.wav");
    const platform::Status opened = mmc.command("open");
    // The reason is kept so reportUnusable can repeat it later; it is empty when the device
    // opened.
    m_openError = opened ? std::string() : window::recorderFaultText(opened.error().code);
    // Play back is disabled until a take has been stopped.
    m_c.playrec->setEnabled(false);
    if (!m_openError.empty())
        cannotRecord(m_openError);
}

void VoiceRecording::closeDevice()
{
    send("close");
}

bool VoiceRecording::reportUnusable()
{
    if (m_mmc.mode() != platform::RecordingDevice::Mode::NotOpen)
        return false;
    // If the device opened but is no longer open, the fallback text is shown.
    cannotRecord(m_openError.empty() ? std::string("录音设备没有打开") : m_openError);
    return true;
}

void VoiceRecording::startrecClick()
{
    if (reportUnusable())
        return;
    auto& c = m_c;
    send("Prev");
    c.playrec->setEnabled(false);
    controls::Xp_ProgressBar& bar = *c.recordbar;
    // Style 1 is the marquee used while recording; play back uses style 0 with a real range.
    bar.setStyle(1);
    bar.setMin(0);
    bar.setValue(0);
    // The marquee counts to 100: a shorter range left by the last play-back would refuse it.
    bar.setMax(100);
    c.recordlabel->setText(kRecordingText);
    c.recordcount->setInterval(40);
    c.startrec.setVisible(false);
    c.stoprec.setVisible(true);
    // The shared progressMode tells monitorTick which branch to run.
    m_s.progressMode = window::progress::kRecording;
    const platform::Status recording = m_mmc.command("Record");
    if (!recording) {
        // Nothing is being recorded: put the panel back as it was and say why.
        c.recordcount->setInterval(0);
        c.stoprec.setVisible(false);
        c.startrec.setVisible(true);
        cannotRecord(window::recorderFaultText(recording.error().code));
    }
}

void VoiceRecording::stoprecClick()
{
    auto& c = m_c;
    // Whether the device is open is read before Stop is sent, and this also decides whether play
    // back is enabled.
    const bool open = m_mmc.mode() != platform::RecordingDevice::Mode::NotOpen;
    c.playrec->setEnabled(open);
    c.recordlabel->setText(kStoppedText);
    c.recordcount->setInterval(0);
    c.stoprec.setVisible(false);
    c.startrec.setVisible(true);
    send("Stop");
    if (!open) {
        reportUnusable();
        return;
    }
    // The callback runs only for a device that was open, so TakeReview reads a take only when one
    // can exist.
    if (m_takeStopped)
        m_takeStopped();
}

void VoiceRecording::playrecClick()
{
    if (reportUnusable())
        return;
    auto& c = m_c;
    m_s.progressMode = window::progress::kPlayback;
    c.recordlabel->setText(kPlayingText);
    c.recordcount->setInterval(250);
    send("Prev");
    controls::Xp_ProgressBar& bar = *c.recordbar;
    bar.setStyle(0);
    // The bar's maximum is the take's length but never below the minimum, because monitorTick sets
    // the bar's value to the play position.
    bar.setMax(m_mmc.length() < bar.Min() ? bar.Min() : m_mmc.length());
    bar.setValue(0);
    send("Play");
}

void VoiceRecording::writeLengthLine()
{
    m_c.lenlabel->setText("声音长度:" + window::decimal(m_mmc.length()) + " 当前位置:" + window::decimal(m_mmc.position()));
}

void VoiceRecording::silence()
{
    // A visible stop button means a take is being recorded, so Esc acts exactly like the stop
    // button, including the callback.
    if (m_c.stoprec.visible()) {
        stoprecClick();
        return;
    }
    if (m_mmc.mode() != platform::RecordingDevice::Mode::Playing)
        return;
    send("Stop");
    // The monitor is stopped only when it is following play back.
    if (m_s.progressMode == window::progress::kPlayback)
        m_c.recordcount->setInterval(0);
    m_c.recordlabel->setText(kStoppedText);
}

bool VoiceRecording::noticeBound()
{
    // The device stops a take by itself when it reaches its longest length.
    if (!m_c.stoprec.visible() || m_mmc.mode() == platform::RecordingDevice::Mode::Recording)
        return false;
    stoprecClick();
    return true;
}

void VoiceRecording::monitorTick()
{
    auto& c = m_c;
    controls::Xp_ProgressBar& bar = *c.recordbar;
    if (m_s.progressMode == window::progress::kRecording) {
        if (noticeBound())
            return;
        // The marquee wraps around: a value of 100 is reset to 1, then incremented to 2.
        if (bar.Value() >= 100)
            bar.setValue(1);
        bar.setValue(bar.Value() + 1);
        writeLengthLine();
    } else if (m_s.progressMode == window::progress::kPlayback) {
        // The monitor stops at the end; the check comes before the update, so the last tick still
        // shows the end position.
        if (bar.Value() == bar.Max())
            c.recordcount->setInterval(0);
        int position = m_mmc.position();
        // The position is clamped into the bar's range before it is shown.
        if (position > bar.Max())
            position = bar.Max();
        if (position < bar.Min())
            position = bar.Min();
        bar.setValue(position);
        writeLengthLine();
    }
}

} // namespace study
