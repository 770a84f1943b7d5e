// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/StretchedClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Storage is at least one frame, so an empty clip still has a valid buffer, and a negative length
// becomes 0. Samples start uninitialised; append() or complete() writes every frame below
// frames().
StretchedClip::StretchedClip(int rate, int channels, std::int64_t frames)
    : m_rate(rate)
    , m_channels(channels)
    , m_samples(std::make_unique_for_overwrite<std::int16_t[]>(static_cast<std::size_t>(std::max<std::int64_t>(frames, 1) * channels)))
    , m_frames(std::max<std::int64_t>(frames, 0))
{
}

void StretchedClip::append(const float* const* channelData, std::int64_t frames)
{
    // A relaxed load is enough here because only the filling thread changes m_ready.
    const std::int64_t ready = m_ready.load(std::memory_order_relaxed);
    // Frames past the clip's length are dropped. For example, with length 100 and 90 ready,
    // appending 30 writes only 10.
    const std::int64_t n = std::min(frames, m_frames.load(std::memory_order_relaxed) - ready);
    if (n <= 0)
        return;
    std::int16_t* out = m_samples.get() + ready * m_channels;
    for (std::int64_t i = 0; i < n; ++i)
        for (int c = 0; c < m_channels; ++c) {
            // Values are clamped, then scaled by 32767, so 1.0 becomes 32767 and -1.0 becomes
            // -32767.
            const float s = std::clamp(channelData[c][i], -1.0f, 1.0f);
            *out++ = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
        }
    // The release store makes the samples visible before readers can see the new ready count.
    m_ready.store(ready + n, std::memory_order_release);
}

void StretchedClip::complete()
{
    const std::int64_t ready = m_ready.load(std::memory_order_relaxed);
    const std::int64_t frames = m_frames.load(std::memory_order_relaxed);
    std::fill(m_samples.get() + ready * m_channels, m_samples.get() + frames * m_channels, std::int16_t { 0 });
    // m_ready is set before m_complete, so a reader that sees the clip complete also sees every
    // frame ready.
    m_ready.store(frames, std::memory_order_release);
    m_complete.store(true, std::memory_order_release);
}

void StretchedClip::endEarly()
{
    // Shrinking the length to what is ready makes frames() final; storage past it stays allocated
    // but is never read.
    m_frames.store(m_ready.load(std::memory_order_relaxed), std::memory_order_release);
    m_complete.store(true, std::memory_order_release);
}

} // namespace platform
