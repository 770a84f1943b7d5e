// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test signals for the voice analysis and comparison: tones, glides and silence made in
// memory, WAV files written by hand, and speech spoken by espeak-ng at test time.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/voice/MonoAudio.h"

namespace voicesignals {

using platform::voice::MonoAudio;

// SECONDS of silence at RATE Hz.
inline MonoAudio silence(double seconds, int rate)
{
    return { std::vector<float>(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f), rate };
}

// A glide from FROM to TO Hz over SECONDS, exponential (f(t) = from × (to / from)^(t / seconds)),
// AMPLITUDE of full scale; FROM == TO gives a steady tone. A sawtooth-like tone of three
// harmonics when HARMONICS is set, so the spectrum is voice-like; a pure sine otherwise.
inline MonoAudio glide(double from, double to, double seconds, int rate, double amplitude = 0.5, bool harmonics = false)
{
    MonoAudio a { {}, rate };
    const auto n = static_cast<std::size_t>(std::lround(seconds * rate));
    a.samples.resize(n);
    double phase = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / rate;
        const double f = from * std::pow(to / from, t / seconds);
        double v = std::sin(phase);
        if (harmonics)
            v = (v + std::sin(2 * phase) / 2 + std::sin(3 * phase) / 3) / 1.5;
        a.samples[k] = static_cast<float>(amplitude * v);
        phase += 2 * std::numbers::pi * f / rate;
    }
    return a;
}

inline MonoAudio tone(double hz, double seconds, int rate, double amplitude = 0.5)
{
    return glide(hz, hz, seconds, rate, amplitude);
}

// The pitch glide() has at T seconds.
inline double glideAt(double from, double to, double seconds, double t)
{
    return from * std::pow(to / from, t / seconds);
}

inline MonoAudio joined(std::vector<MonoAudio> parts)
{
    MonoAudio out { {}, parts.front().sampleRate };
    for (const MonoAudio& p : parts)
        out.samples.insert(out.samples.end(), p.samples.begin(), p.samples.end());
    return out;
}

inline std::vector<std::int16_t> pcm16(const MonoAudio& a)
{
    std::vector<std::int16_t> out;
    for (float s : a.samples)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return out;
}

// A 16-bit PCM WAV file of CHANNELS interleaved channels (each CHANNELS entries of SAMPLES one frame).
inline void writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels = 1)
{
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
}

inline std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Speaks TEXT with espeak-ng's Japanese voice at SPEED words a minute and PITCH (0–99) into the
// WAV file PATH (22050 Hz, mono, 16-bit); false when espeak-ng failed.
inline bool speak(const std::string& text, const std::string& path, int speed = 175, int pitch = 50)
{
    const std::string command = "espeak-ng -v ja -s " + std::to_string(speed) + " -p " + std::to_string(pitch) + " -w " + quoted(path) + " "
        + quoted(text) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace voicesignals
