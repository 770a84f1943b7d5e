// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/Result.h"
#include "platform/record/TakeSamples.h"

#include <chrono>
#include <string>

namespace platform {

// Takes to and from sound files with libsndfile: 16-bit FLAC, or WAV where FLAC cannot hold
// the take. Errors name the file and say why.
struct TakeCodec {
    // The most samples a take may hold when read (a damaged header must not claim gigabytes).
    static constexpr std::int64_t kMaxSamples = std::int64_t { 1 } << 27;

    struct Encoded {
        std::string bytes;
        std::string extension; // ".flac" or ".wav"
    };
    // TAKE as the bytes of a FLAC file, or of a WAV file when FLAC cannot hold it.
    static Result<Encoded> encode(const TakeSamples& take);
    // The length the header of the sound file at PATH declares.
    static Result<std::chrono::milliseconds> length(const std::string& path);
    // Every sample of the sound file at PATH, as 16-bit samples.
    static Result<TakeSamples> read(const std::string& path);
};

} // namespace platform
