// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/SampleConversion.h"

#include <algorithm>
#include <limits>

#include <SDL2/SDL.h>

namespace platform {
namespace {

// One frame of silence in LAYOUT: zero, or the middle value of unsigned samples.
std::vector<std::uint8_t> silentFrame(const SampleLayout& layout)
{
    const int bytes = SDL_AUDIO_BITSIZE(layout.sdlFormat) / 8;
    std::vector<std::uint8_t> sample(static_cast<std::size_t>(bytes), 0);
    if (!SDL_AUDIO_ISSIGNED(layout.sdlFormat) && bytes > 0)
        sample[SDL_AUDIO_ISBIGENDIAN(layout.sdlFormat) ? 0 : sample.size() - 1] = 0x80;
    std::vector<std::uint8_t> frame;
    for (int c = 0; c < layout.channels; ++c)
        frame.insert(frame.end(), sample.begin(), sample.end());
    return frame;
}

// SDL resamples the frames of each call on their own: a call that ends between two output
// frames loses the one it would have reached. So the samples and the silence after them go in
// together, in one call, where SDL's working buffers for it (counted in an int) stay well below
// 2 GiB: FRAMES in FROM, as floats in the wider layout.
bool fitsOneCall(std::size_t frames, const SampleLayout& from, const SampleLayout& to)
{
    const double growth = std::max(1.0, static_cast<double>(to.rate) / from.rate) * std::max(from.channels, to.channels) * sizeof(float);
    return static_cast<double>(frames) * growth * 4 < static_cast<double>(std::numeric_limits<int>::max());
}

bool putTogether(SDL_AudioStream* stream, const std::uint8_t* bytes, std::size_t size, const std::vector<std::uint8_t>& tail)
{
    std::vector<std::uint8_t> input;
    input.reserve(size + tail.size());
    input.insert(input.end(), bytes, bytes + size);
    input.insert(input.end(), tail.begin(), tail.end());
    return SDL_AudioStreamPut(stream, input.data(), static_cast<int>(input.size())) == 0;
}

// For samples too long for one call (hours of them): each part may lose a frame at its end.
bool putInParts(SDL_AudioStream* stream, const std::uint8_t* bytes, std::size_t size, const std::vector<std::uint8_t>& tail)
{
    constexpr std::size_t kPiece = 1u << 24;
    for (std::size_t done = 0; done < size; done += kPiece)
        if (SDL_AudioStreamPut(stream, bytes + done, static_cast<int>(std::min(kPiece, size - done))) != 0)
            return false;
    return SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0;
}

} // namespace

std::optional<std::vector<std::uint8_t>> convertSamples(
    const std::uint8_t* bytes, std::size_t size, const SampleLayout& from, const SampleLayout& to)
{
    if (from == to)
        return std::vector<std::uint8_t>(bytes, bytes + size);
    const std::size_t fromFrame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(from.sdlFormat) / 8 * from.channels);
    const std::size_t toFrame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(to.sdlFormat) / 8 * to.channels);
    if (fromFrame == 0 || toFrame == 0 || from.rate <= 0 || to.rate <= 0)
        return std::nullopt;
    SDL_AudioStream* stream = SDL_NewAudioStream(
        from.sdlFormat, static_cast<Uint8>(from.channels), from.rate, to.sdlFormat, static_cast<Uint8>(to.channels), to.rate);
    if (!stream)
        return std::nullopt;
    // SDL's resampler holds back the last few hundred frames even when flushed: silence after
    // the samples pushes them out, and the result is cut to the length the samples make.
    const std::size_t whole = size / fromFrame * fromFrame;
    const std::vector<std::uint8_t> silence = silentFrame(from);
    std::vector<std::uint8_t> tail;
    for (int i = 0; i < from.rate / 10 + 4096; ++i)
        tail.insert(tail.end(), silence.begin(), silence.end());
    const bool together = fitsOneCall(whole / fromFrame + tail.size() / fromFrame, from, to);
    const bool fed = together ? putTogether(stream, bytes, whole, tail) : putInParts(stream, bytes, whole, tail);
    if (!fed || SDL_AudioStreamFlush(stream) != 0) {
        SDL_FreeAudioStream(stream);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = out.empty() ? 0 : SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    SDL_FreeAudioStream(stream);
    if (got < 0)
        return std::nullopt;
    const auto frames = static_cast<std::int64_t>(whole / fromFrame);
    const auto expected = static_cast<std::size_t>((frames * to.rate + from.rate / 2) / from.rate);
    out.resize(std::min(static_cast<std::size_t>(got) / toFrame, expected) * toFrame);
    return out;
}

} // namespace platform
