// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice/VoiceAnalyser.h"

#include "platform/voice/AudioFile.h"

namespace platform::voice {

Result<VoiceFeatures> VoiceAnalyser::analyseFile(const std::string& path) const
{
    Result<MonoAudio> audio = readAudioFile(path);
    // Read errors are returned unchanged because they already name the file.
    if (!audio)
        return audio.error();
    Result<VoiceFeatures> features = analyse(audio.value());
    if (!features)
        return Error { features.error().code, "the audio file \"" + path + "\": " + features.error().message };
    return features;
}

Result<VoiceFeatures> VoiceAnalyser::analysePcm16(std::span<const std::int16_t> samples, int sampleRate) const
{
    // Once the samples are converted to floats, the analysis is the same as for any MonoAudio.
    return analyse(monoFromPcm16(samples, sampleRate));
}

} // namespace platform::voice
