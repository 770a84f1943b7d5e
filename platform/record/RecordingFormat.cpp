// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/RecordingFormat.h"

#include <filesystem>
#include <fstream>

#include <SDL2/SDL.h>

namespace platform {

Result<RecordingFormat> readRecordingFormat(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // The path's bytes are taken as they are. The error_code keeps filesystem failures from
    // throwing, and a failed exists check reads as NotFound.
    const fs::path file(path); // the bytes as they are: UTF-8 names on Linux
    if (!fs::exists(file, ec))
        return Error { Error::Code::NotFound, "the recording file " + path + " does not exist" };
    if (fs::is_directory(file, ec) || !std::ifstream(file, std::ios::binary).good())
        return Error { Error::Code::Unreadable, "the recording file " + path + " cannot be read" };

    SDL_AudioSpec spec {};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // SDL_LoadWAV reads the whole file, samples included. Only the header's spec is kept, and the
    // samples are freed at once.
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &length))
        return Error { Error::Code::BadFormat, "the recording file " + path + " is not a usable WAV file: " + SDL_GetError() };
    SDL_FreeWAV(samples);

    RecordingFormat format;
    format.frequency = spec.freq;
    format.channels = spec.channels;
    format.bits = SDL_AUDIO_BITSIZE(spec.format);
    format.isFloat = SDL_AUDIO_ISFLOAT(spec.format);
    format.sdlFormat = spec.format;
    // Only the rate and channel count are bounded here: 2000 Hz mono or 10 channels give
    // Unsupported, while any bit size SDL reports passes.
    if (format.frequency < 4000 || format.frequency > 192000 || format.channels < 1 || format.channels > 8)
        return Error { Error::Code::Unsupported,
            "the recording file " + path + " has a format no recording device takes (" + std::to_string(format.frequency) + " Hz, "
                + std::to_string(format.channels) + " channels)" };
    return format;
}

} // namespace platform
