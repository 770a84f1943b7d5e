// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "window/Hosted.h"

namespace platform {
class RecordingDevice;
class TimerControl;
} // namespace platform

namespace study {

// The recording panel: record, stop and play back the learner's voice on the recording
// device, with the marquee while recording, the bar following the play-back, the status
// line and the length line. Every button runs all its steps; when the device could not be
// opened (no microphone, no audio device, no usable recording file), the status line says
// so in Chinese instead of pretending to record.
class VoiceRecording {
public:
    struct Controls {
        window::Button startrec, stoprec, playrec;
        window::ProgressBar recordbar;
        window::Control recordlabel = nullptr, lenlabel = nullptr;
        platform::TimerControl* recordcount = nullptr; // the progress monitor
    };
    struct State {
        int& progressMode;
        std::string& recordFolder;
    };

    VoiceRecording(const Controls& controls, State state, platform::RecordingDevice& mmc, std::string programFolder)
        : m_c(controls)
        , m_s(state)
        , m_mmc(mmc)
        , m_folder(std::move(programFolder))
    {
    }

    // TAKE_STOPPED runs after a take stopped (the stop button, its bound or silence).
    void setOnTakeStopped(std::function<void()> takeStopped) { m_takeStopped = std::move(takeStopped); }

    // Run by the study menu on entering the repeat-read screen.
    void openDevice();
    // Run by every click on the study menu.
    void closeDevice();

    void startrecClick();
    void stoprecClick();
    void playrecClick();
    // A progress-monitor tick in mode progress::kRecording or kPlayback.
    void monitorTick();
    // Silence (the Esc key): a take being recorded stops as the stop button stops it; a take
    // being played back stops where it is.
    void silence();
    // When a take stopped by itself at its longest length while the panel still offers the
    // stop button, puts the panel back as the stop button does and returns true.
    bool noticeBound();

    static const char* const kRecordingText; // "正在进行录音......."
    static const char* const kStoppedText; // "已经停止录音......."
    static const char* const kPlayingText; // "正在播放录音......."

private:
    void send(const char* command);
    void writeLengthLine();
    // The status shown instead when the device is not usable.
    bool reportUnusable();
    // Shows "无法录音：" and WHY in the panel's status label.
    void cannotRecord(const std::string& why);

    Controls m_c;
    State m_s;
    platform::RecordingDevice& m_mmc;
    std::string m_folder;
    std::function<void()> m_takeStopped;
    std::string m_openError; // why the device could not be opened, for the learner; empty when it is open
};

} // namespace study
