// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SoundFileReader.h"

#include <filesystem>

#include <sndfile.h>

namespace platform {

// The existence check comes first so that a missing path is reported as NotFound rather than as a
// decoding failure. With the error_code overload, a failed check also counts as not existing and
// does not throw.
Result<std::unique_ptr<SoundFileReader>> SoundFileReader::open(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(path), ec))
        return Error { Error::Code::NotFound, "the sound file " + path + " does not exist" };
    SF_INFO info {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return Error { Error::Code::BadFormat, "the sound file " + path + " cannot be decoded: " + sf_strerror(nullptr) };
    // SF_COUNT_MAX is treated as a length that cannot be told. Rejecting a zero rate, zero
    // channels or zero frames here keeps seconds() from dividing by zero and gives later users a
    // real length.
    if (info.frames <= 0 || info.frames == SF_COUNT_MAX || info.samplerate <= 0 || info.channels <= 0) {
        // No reader is made to own the handle, so it is closed here.
        sf_close(file);
        return Error { Error::Code::BadFormat, "the sound file " + path + " has no length that can be told" };
    }
    // Samples past full scale (floating-point files) are clipped, not wrapped.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // From here the reader owns the handle, and its destructor closes it.
    return std::unique_ptr<SoundFileReader>(new SoundFileReader(path, file, info.samplerate, info.channels, info.frames));
}

SoundFileReader::SoundFileReader(std::string path, void* file, int rate, int channels, std::int64_t frames)
    : m_path(std::move(path))
    , m_file(file)
    , m_rate(rate)
    , m_channels(channels)
    , m_frames(frames)
{
}

SoundFileReader::~SoundFileReader()
{
    sf_close(static_cast<SNDFILE*>(m_file));
}

Result<std::int64_t> SoundFileReader::read(float* out, std::int64_t frames)
{
    auto* file = static_cast<SNDFILE*>(m_file);
    // Counts are in frames, so OUT must hold frames × channels floats.
    const sf_count_t got = sf_readf_float(file, out, frames);
    // A short read alone is not an error. With 1000 frames left, asking for 1024 returns 1000 with
    // no error set, so only libsndfile's error state turns a short read into Unreadable.
    if (got < frames && sf_error(file) != SF_ERR_NO_ERROR)
        return Error { Error::Code::Unreadable, "the sound file " + m_path + " cannot be read to its end: " + sf_strerror(file) };
    return static_cast<std::int64_t>(got);
}

} // namespace platform
