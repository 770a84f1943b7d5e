#include "platform/record/SampleConversion.h"

#include <algorithm>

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

} // namespace

std::optional<std::vector<std::uint8_t>> convertSamples(const std::uint8_t* bytes, std::size_t size, const SampleLayout& from,
    const SampleLayout& to)
{
    if (from == to)
        return std::vector<std::uint8_t>(bytes, bytes + size);
    const std::size_t fromFrame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(from.sdlFormat) / 8 * from.channels);
    const std::size_t toFrame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(to.sdlFormat) / 8 * to.channels);
    if (fromFrame == 0 || toFrame == 0 || from.rate <= 0 || to.rate <= 0)
        return std::nullopt;
    SDL_AudioStream* stream = SDL_NewAudioStream(from.sdlFormat, static_cast<Uint8>(from.channels), from.rate, to.sdlFormat,
        static_cast<Uint8>(to.channels), to.rate);
    if (!stream)
        return std::nullopt;
    // SDL's resampler holds back the last few hundred frames even when flushed: silence after
    // the samples pushes them out, and the result is cut to the length the samples make.
    const std::vector<std::uint8_t> silence = silentFrame(from);
    std::vector<std::uint8_t> tail;
    for (int i = 0; i < from.rate / 10 + 4096; ++i)
        tail.insert(tail.end(), silence.begin(), silence.end());
    constexpr std::size_t kPiece = 1u << 24; // SDL_AudioStreamPut takes an int
    bool fed = true;
    for (std::size_t done = 0; fed && done < size; done += kPiece)
        fed = SDL_AudioStreamPut(stream, bytes + done, static_cast<int>(std::min(kPiece, size - done))) == 0;
    fed = fed && SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (!fed) {
        SDL_FreeAudioStream(stream);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = out.empty() ? 0 : SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    SDL_FreeAudioStream(stream);
    if (got < 0)
        return std::nullopt;
    const auto frames = static_cast<std::int64_t>(size / fromFrame);
    const auto expected = static_cast<std::size_t>((frames * to.rate + from.rate / 2) / from.rate);
    out.resize(std::min(static_cast<std::size_t>(got) / toFrame, expected) * toFrame);
    return out;
}

} // namespace platform
