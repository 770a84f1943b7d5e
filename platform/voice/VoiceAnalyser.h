// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/voice/MonoAudio.h"
#include "platform/voice/VoiceFeatures.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform::voice {

// Turns a recording into the features the voice comparison works on (see VoiceFeatures).
// The real one is AubioVoiceAnalyser; tests of the window can stand in a fake that returns
// fixed features.
class VoiceAnalyser {
public:
    virtual ~VoiceAnalyser() = default;

    // A hint that an analysis may soon be asked for (the repeat-read screen opened): an
    // analyser that has to set itself up first starts doing so in the background. Returns at
    // once, costs next to nothing when repeated, and changes no result. The default does nothing.
    virtual void prepare() const { }

    // The features of AUDIO. Audio of no samples gives features of no frames. Fails on a
    // sample rate the analysis cannot take (below 4000 Hz or above 384000 Hz), and when a
    // library it works with cannot be loaded or cannot set itself up.
    virtual Result<VoiceFeatures> analyse(const MonoAudio& audio) const = 0;

    // The features of the audio file at PATH (read with readAudioFile: its errors name the file).
    virtual Result<VoiceFeatures> analyseFile(const std::string& path) const;
    // The features of 16-bit mono samples at SAMPLE_RATE Hz, e.g. a take held in memory.
    Result<VoiceFeatures> analysePcm16(std::span<const std::int16_t> samples, int sampleRate) const;
};

} // namespace platform::voice
