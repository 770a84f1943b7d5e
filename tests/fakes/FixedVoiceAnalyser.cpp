// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/FixedVoiceAnalyser.h"

#include <cmath>

namespace fakes {

platform::voice::VoiceFeatures FixedVoiceAnalyser::voiceOf(double seconds)
{
    platform::voice::VoiceFeatures f;
    // A fraction of a frame still gets a whole frame, and zero or negative seconds give no frames.
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * platform::voice::VoiceFeatures::kFramesPerSecond));
    for (std::size_t i = 0; i < frames; ++i) {
        // Pitch rises by 1 per frame from 180 and wraps every 50 frames; energy stays at -20
        // throughout.
        f.f0.push_back(180.0f + static_cast<float>(i % 50));
        f.energy.push_back(-20.0f);
        // The coefficients are flattened frame by frame, kMfccCount per frame, and depend only on
        // the frame index, so a shorter voice is a prefix of a longer one.
        for (std::size_t k = 0; k < platform::voice::VoiceFeatures::kMfccCount; ++k)
            f.mfcc.push_back(static_cast<float>(std::sin(0.05 * static_cast<double>(i) + static_cast<double>(k))));
    }
    return f;
}

platform::Result<platform::voice::VoiceFeatures> FixedVoiceAnalyser::analyse(const platform::voice::MonoAudio& audio) const
{
    return voiceOf(audio.seconds());
}

platform::Result<platform::voice::VoiceFeatures> FixedVoiceAnalyser::analyseFile(const std::string& path) const
{
    // Recorded before the missing check, so failing paths appear in filesAnalysed too.
    filesAnalysed.push_back(path);
    if (m_missing.count(path))
        return platform::Error { platform::Error::Code::NotFound, "the audio file " + path + " does not exist" };
    // The path does not affect the voice: every clip that is found gets the same modelSeconds of
    // it.
    return voiceOf(modelSeconds);
}

} // namespace fakes
