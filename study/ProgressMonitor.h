// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace study {

class ItemAudio;
class VoiceRecording;

// The progress monitor recordcount: one timer that follows either a take (its marquee or
// its play-back) or the reference clip, as the state's progressMode says. A take that stopped
// by itself at its bound is noticed at every tick, whatever the monitor follows.
class ProgressMonitor {
public:
    ProgressMonitor(const int& progressMode, ItemAudio& audio, VoiceRecording& recording)
        : m_progressMode(progressMode)
        , m_audio(audio)
        , m_recording(recording)
    {
    }

    void tick();

private:
    const int& m_progressMode;
    ItemAudio& m_audio;
    VoiceRecording& m_recording;
};

} // namespace study
