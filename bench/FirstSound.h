// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Notes when the first buffer with sound leaves the mixer after arm(), for the benchmarks that
// measure how soon something is heard.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/audio/SdlAudio.h"

namespace bench {

// Notes the moment the first sound (a sample louder than 64) comes after arm(), from whatever
// buffers hear() is given, on any thread.
class FirstSoundWatch {
public:
    using Clock = std::chrono::steady_clock;

    void hear(const std::int16_t* samples, std::size_t count)
    {
        if (!m_armed.load() || m_heard.load())
            return;
        for (std::size_t i = 0; i < count; ++i)
            if (samples[i] > 64 || samples[i] < -64) {
                m_at = Clock::now();
                m_heard = true;
                return;
            }
    }
    void arm()
    {
        m_heard = false;
        m_armed = true;
    }
    // The moment the first sound came; waits for it without end.
    Clock::time_point wait()
    {
        while (!m_heard.load())
            std::this_thread::yield();
        m_armed = false;
        return m_at;
    }
    // Milliseconds from BEGUN to the first sound; negative if none came within 3 s.
    double wait(Clock::time_point begun)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (!m_heard.load() && Clock::now() < deadline)
            std::this_thread::yield();
        m_armed = false;
        return m_heard.load() ? std::chrono::duration<double, std::milli>(m_at - begun).count() : -1;
    }

private:
    std::atomic<bool> m_armed { false };
    std::atomic<bool> m_heard { false };
    Clock::time_point m_at;
};

// The first sound leaving the mixer: watches every buffer AUDIO's mixer sends out.
class FirstSound : public FirstSoundWatch {
public:
    void attach(platform::SdlAudio& audio)
    {
        audio.setOutputTap([this](const std::int16_t* samples, std::size_t count) { hear(samples, count); });
    }
};

} // namespace bench
