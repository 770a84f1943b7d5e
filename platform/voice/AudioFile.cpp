// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice/AudioFile.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <sndfile.h>

namespace platform::voice {
namespace {

// Longer files are refused rather than read into memory: a take is at most ten minutes.
constexpr double kLongestSeconds = 20 * 60;
// Frames are read 4096 at a time, so the buffer holds 4096 × channels floats; a stereo file uses
// 8192.
constexpr sf_count_t kChunkFrames = 4096;

// Closes the file whenever the handle goes out of scope, so every early return below, including
// the over-long refusal, closes it without an explicit sf_close.
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

// Every message has the same shape, "cannot read the audio file "PATH": WHY", so callers can show
// it as it is.
Error fault(Error::Code code, const std::string& path, const std::string& why)
{
    return Error { code, "cannot read the audio file \"" + path + "\": " + why };
}

} // namespace

Result<MonoAudio> readAudioFile(const std::string& path)
{
    namespace fs = std::filesystem;
    // The error_code overloads keep the filesystem checks from throwing; when exists() fails on an
    // error it returns false and the file is reported as NotFound.
    std::error_code ec;
    const fs::path file(path);
    if (!fs::exists(file, ec))
        return fault(Error::Code::NotFound, path, "it does not exist");
    if (fs::is_directory(file, ec))
        return fault(Error::Code::Unreadable, path, "it is a folder");
    // This is checked before libsndfile opens the file, so a file that cannot be opened is
    // reported as Unreadable rather than BadFormat.
    if (!std::ifstream(file, std::ios::binary).good())
        return fault(Error::Code::Unreadable, path, "it cannot be opened");

    SF_INFO info {};
    SndfileHandle sf(sf_open(path.c_str(), SFM_READ, &info));
    if (!sf)
        return fault(Error::Code::BadFormat, path, std::string("not a sound file this program reads (") + sf_strerror(nullptr) + ")");
    if (info.channels < 1 || info.samplerate < 1)
        return fault(Error::Code::BadFormat, path, "it declares no channels or no sample rate");

    MonoAudio audio;
    audio.sampleRate = info.samplerate;
    const auto channels = static_cast<std::size_t>(info.channels);
    // This is the sample limit; at 44100 Hz it is 52,920,000 samples.
    const auto longest = static_cast<std::size_t>(kLongestSeconds * info.samplerate);
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
    for (;;) {
        const sf_count_t got = sf_readf_float(sf.get(), chunk.data(), kChunkFrames);
        if (got <= 0)
            break;
        // Each frame's channels are averaged; stereo 0.5 and -0.1 give 0.2.
        for (std::size_t f = 0; f < static_cast<std::size_t>(got); ++f) {
            float sum = 0.0f;
            for (std::size_t c = 0; c < channels; ++c)
                sum += chunk[f * channels + c];
            audio.samples.push_back(sum / static_cast<float>(channels));
        }
        // The limit is checked after each chunk, so at most one chunk beyond it is read before the
        // file is refused.
        if (audio.samples.size() > longest)
            return fault(Error::Code::Unsupported, path, "it lasts longer than 20 minutes");
    }
    // The loop ends the same way at end of file and on a read error; sf_error tells the two apart.
    if (sf_error(sf.get()) != SF_ERR_NO_ERROR)
        return fault(Error::Code::BadFormat, path, std::string("it is damaged (") + sf_strerror(sf.get()) + ")");
    return audio;
}

MonoAudio monoFromPcm16(std::span<const std::int16_t> samples, int sampleRate)
{
    MonoAudio audio;
    audio.sampleRate = sampleRate;
    audio.samples.reserve(samples.size());
    for (const std::int16_t s : samples)
        audio.samples.push_back(static_cast<float>(s) / 32768.0f);
    return audio;
}

} // namespace platform::voice
