// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/StretchedStream.h"

#include <algorithm>
#include <cstring>

#include <SDL2/SDL.h>

#include "platform/audio/StretchedClip.h"

namespace platform {
namespace {

constexpr std::int64_t kPiece = 1024; // clip frames handed to the converter at a time

} // namespace

// A negative ROUNDS becomes 0, which plays without end. SDL_NewAudioStream returns null when it
// cannot convert, and isValid() reports this.
StretchedStream::StretchedStream(
    std::shared_ptr<const StretchedClip> clip, int outputRate, int outputChannels, int rounds, std::function<void()> onEnd)
    : m_clip(std::move(clip))
    , m_converter(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(m_clip->channels()), m_clip->rate(), AUDIO_S16SYS,
          static_cast<Uint8>(outputChannels), outputRate))
    , m_roundsLeft(std::max(rounds, 0))
    , m_onEnd(std::move(onEnd))
{
}

StretchedStream::~StretchedStream()
{
    if (m_converter)
        SDL_FreeAudioStream(m_converter);
}

double StretchedStream::positionSeconds() const
{
    // The position resets with each round. For example, 22050 frames handed at 44100 Hz gives 0.5
    // s.
    return static_cast<double>(m_handed.load()) / m_clip->rate();
}

void StretchedStream::feed(void* context, std::uint8_t* out, int bytes)
{
    // SDL_mixer has cleared the buffer to silence; what is not written stays silent.
    static_cast<StretchedStream*>(context)->fill(out, bytes);
}

void StretchedStream::fill(std::uint8_t* out, int bytes)
{
    // When held, ended or without a converter, nothing is written and the buffer stays silent.
    if (m_held || m_ended || !m_converter)
        return;
    int filled = 0;
    // Each pass first takes converted output, then hands over the next ready piece of the clip,
    // and only when both are exhausted decides between waiting, another round, flushing and
    // ending.
    while (filled < bytes) {
        const int got = SDL_AudioStreamGet(m_converter, out + filled, bytes - filled);
        if (got > 0) {
            filled += got;
            continue;
        }
        const std::int64_t at = m_handed.load(std::memory_order_relaxed);
        const std::int64_t ready = m_clip->readyFrames();
        if (at < ready) {
            const std::int64_t n = std::min(kPiece, ready - at);
            // The byte count is frames × channels × 2 for 16-bit samples. If the put fails, the
            // rest of the buffer stays silent and the handed position does not advance.
            if (SDL_AudioStreamPut(m_converter, m_clip->samplesAt(at), static_cast<int>(n * m_clip->channels() * 2)) != 0)
                return;
            m_handed.store(at + n, std::memory_order_relaxed);
            continue;
        }
        if (!m_clip->isComplete() || at < m_clip->frames())
            return; // the stretch is behind: silence until it catches up
        // With ROUNDS 3, the count goes 3→2 and then 2→1; at 1 the third round ends the play. A
        // count of 0 never changes, so the clip repeats. The frames() > 0 test keeps an empty clip
        // from restarting endlessly inside one buffer.
        if (m_roundsLeft != 1 && m_clip->frames() > 0) {
            // Another round follows, seamlessly.
            if (m_roundsLeft > 1)
                --m_roundsLeft;
            m_handed.store(0, std::memory_order_relaxed);
            continue;
        }
        // The frames the flush releases are taken on the next pass. The play ends only once the
        // converter is empty again.
        if (!m_flushed) {
            SDL_AudioStreamFlush(m_converter); // the converter's last frames
            m_flushed = true;
            continue;
        }
        // m_ended keeps the handler to a single call and leaves later buffers silent.
        m_ended = true;
        if (m_onEnd)
            m_onEnd();
        return;
    }
}

} // namespace platform
