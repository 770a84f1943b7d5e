// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A sound file decoded to floating-point samples (full scale 1.0, interleaved), through
// libsndfile: WAV, FLAC, Ogg, MP3 and the other formats it reads. The length is known once
// the file is open. One thread at a time.
class SoundFileReader {
public:
    // Errors name the file: NotFound (missing), BadFormat (not a sound file libsndfile
    // reads, or a length it cannot tell).
    static Result<std::unique_ptr<SoundFileReader>> open(const std::string& path);
    ~SoundFileReader();
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    const std::string& path() const { return m_path; }
    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    std::int64_t frames() const { return m_frames; }
    double seconds() const { return static_cast<double>(m_frames) / m_rate; }

    // Reads up to FRAMES frames into OUT (FRAMES × channels floats); returns the frames read,
    // 0 at the end of the file, or an error naming the file.
    Result<std::int64_t> read(float* out, std::int64_t frames);

private:
    SoundFileReader(std::string path, void* file, int rate, int channels, std::int64_t frames);

    std::string m_path;
    void* m_file; // SNDFILE
    int m_rate;
    int m_channels;
    std::int64_t m_frames;
};

} // namespace platform
