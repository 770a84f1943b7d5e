// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

// The sound of one clip stretched to one speed, as 16-bit samples at the clip's own rate
// and channel count (interleaved). One thread fills it from the start (the stretcher's
// worker) while others may already read the part that is ready (the audio thread playing
// it). Its length in frames is set when it is made, from the clip's length and the speed,
// and stays so unless the stretch fails part-way, which ends the clip where it got to.
//
// Readers look at readyFrames() first and read only below it; once isComplete() holds,
// frames() is final and every frame below it is ready. Cancelling asks the filling thread
// to stop; a cancelled clip is never complete.
class StretchedClip {
public:
    StretchedClip(int rate, int channels, std::int64_t frames);
    StretchedClip(const StretchedClip&) = delete;
    StretchedClip& operator=(const StretchedClip&) = delete;

    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    std::int64_t frames() const { return m_frames.load(std::memory_order_acquire); }
    double seconds() const { return static_cast<double>(frames()) / m_rate; }
    std::int64_t readyFrames() const { return m_ready.load(std::memory_order_acquire); }
    bool isComplete() const { return m_complete.load(std::memory_order_acquire); }
    // The samples of FRAME and those after it; FRAME below readyFrames().
    const std::int16_t* samplesAt(std::int64_t frame) const { return m_samples.get() + frame * m_channels; }

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled.load(); }

    // For the filling thread: append FRAMES frames given per channel (floats of full scale
    // 1.0), dropping what lies past frames(); then complete() pads the rest with silence,
    // or endEarly() ends the clip after what is ready.
    void append(const float* const* channelData, std::int64_t frames);
    void complete();
    void endEarly();

private:
    const int m_rate;
    const int m_channels;
    std::unique_ptr<std::int16_t[]> m_samples; // frames() × channels, never reallocated
    std::atomic<std::int64_t> m_frames;
    std::atomic<std::int64_t> m_ready { 0 };
    std::atomic<bool> m_complete { false };
    std::atomic<bool> m_cancelled { false };
};

} // namespace platform
