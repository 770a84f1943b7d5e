// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/voice/MonoAudio.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform::voice {

// Reads the audio file at PATH (WAV, MP3, FLAC, Ogg … : whatever the system's libsndfile
// reads) at its own sample rate, its channels mixed down to one. A missing file, a file that
// cannot be opened and one that holds no audio libsndfile knows each give an Error whose
// message names the file and says why. A file of no samples is read as empty audio.
Result<MonoAudio> readAudioFile(const std::string& path);

// 16-bit samples (one channel) at SAMPLE_RATE Hz as MonoAudio.
MonoAudio monoFromPcm16(std::span<const std::int16_t> samples, int sampleRate);

} // namespace platform::voice
