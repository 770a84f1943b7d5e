// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/SampleConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::SampleLayout;

// SDL's numbers for the sample formats used here (little-endian, as on this machine).
constexpr std::uint16_t kU8 = 0x0008;
constexpr std::uint16_t kS16 = 0x8010;
constexpr std::uint16_t kF32 = 0x8120;

int bytesPerSample(std::uint16_t format)
{
    // The low byte of these SDL formats is the sample size in bits: kS16 & 0xFF is 0x10, which is
    // 16 bits or 2 bytes; kU8 gives 1 byte and kF32 gives 4.
    return (format & 0xFF) / 8;
}

// FRAMES frames in LAYOUT of a tone that never comes near silence: a quarter of full scale
// around half of it, the same in each channel.
std::vector<std::uint8_t> raisedTone(const SampleLayout& layout, int frames)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < frames; ++i) {
        // v stays between 0.25 and 0.75, and (i + 0.5) samples each frame at its middle.
        const double v = 0.5 + 0.25 * std::sin(2 * M_PI * 440 * (i + 0.5) / layout.rate);
        for (int c = 0; c < layout.channels; ++c) {
            std::uint8_t sample[4] = {};
            if (layout.sdlFormat == kU8) {
                // Unsigned 8-bit silence is 0x80; 128 + 127 * v runs from 160 to 223, so no sample
                // is silent.
                sample[0] = static_cast<std::uint8_t>(std::lround(128 + 127 * v));
            } else if (layout.sdlFormat == kS16) {
                // 32767 * v runs from about 8192 to 24575, so neither byte pair is ever all zero.
                const auto s = static_cast<std::int16_t>(std::lround(32767 * v));
                std::memcpy(sample, &s, sizeof s);
            } else {
                const auto f = static_cast<float>(v);
                // memcpy copies the value in host byte order, which matches the little-endian
                // formats named above.
                std::memcpy(sample, &f, sizeof f);
            }
            // Only the first bytesPerSample bytes of the four-byte buffer are appended, one sample
            // for each channel.
            out.insert(out.end(), sample, sample + bytesPerSample(layout.sdlFormat));
        }
    }
    return out;
}

// The frames of BYTES (in LAYOUT, 8 or 16 bits) that are silent in every channel.
std::vector<std::size_t> silentFrames(const std::vector<std::uint8_t>& bytes, const SampleLayout& layout)
{
    // Only 1- or 2-byte samples are handled: silence is 0x80 for 8 bits and two zero bytes for 16
    // bits.
    const std::size_t sample = static_cast<std::size_t>(bytesPerSample(layout.sdlFormat));
    const std::size_t frame = sample * static_cast<std::size_t>(layout.channels);
    std::vector<std::size_t> silent;
    // A partial frame at the end fails at + frame <= size and is ignored.
    for (std::size_t at = 0; at + frame <= bytes.size(); at += frame) {
        bool sounds = false;
        for (std::size_t s = at; s < at + frame; s += sample)
            sounds = sounds || (sample == 1 ? bytes[s] != 0x80 : bytes[s] != 0 || bytes[s + 1] != 0);
        if (!sounds)
            silent.push_back(at / frame);
    }
    return silent;
}

TEST(SampleConversionTest, KeepsEveryFrameToTheLast)
{
    const struct {
        const char* name;
        SampleLayout from, to;
        int frames;
        // framesOut is the input length scaled by the rate ratio and rounded to the nearest frame:
        // 11025 * 22050 / 44100 = 5512.5 gives 5513, while 4411 * 48000 / 44100 = 4801.09 gives
        // 4801.
        std::size_t framesOut;
    } cases[] = {
        { "a kept take to the recording format (odd frames, half the rate)", { kS16, 2, 44100 }, { kS16, 1, 22050 }, 11025, 5513 },
        { "a take to the mixer", { kS16, 1, 22050 }, { kS16, 2, 44100 }, 5513, 11026 },
        { "8 bits at 8 kHz to the mixer", { kU8, 1, 8000 }, { kS16, 2, 44100 }, 1999, 11019 },
        { "48 kHz to 44.1 kHz", { kS16, 2, 48000 }, { kS16, 2, 44100 }, 4801, 4411 },
        { "to 8 bits at 8 kHz", { kS16, 1, 22050 }, { kU8, 1, 8000 }, 2207, 801 },
        { "floats to 48 kHz", { kF32, 1, 44100 }, { kS16, 2, 48000 }, 4411, 4801 },
        { "a single frame", { kS16, 1, 22050 }, { kS16, 2, 44100 }, 1, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> in = raisedTone(c.from, c.frames);
        const auto out = platform::convertSamples(in.data(), in.size(), c.from, c.to);
        ASSERT_TRUE(out.has_value());
        // The byte count is frames × channels × bytes per sample; in the first case that is 5513 ×
        // 1 × 2 = 11026.
        EXPECT_EQ(out->size(), c.framesOut * static_cast<std::size_t>(c.to.channels * bytesPerSample(c.to.sdlFormat)));
        // The input never comes near silence, so a silent frame in the output can only be a
        // zero-filled frame where tone was expected.
        EXPECT_EQ(silentFrames(*out, c.to), std::vector<std::size_t> {}) << "frames of the tone were lost";
    }
}

TEST(SampleConversionTest, CopiesTheSameLayoutAndRefusesNoLayout)
{
    const SampleLayout take { kS16, 1, 22050 };
    const std::vector<std::uint8_t> in = raisedTone(take, 100);
    // When the two layouts are the same, the bytes come back equal to the input.
    EXPECT_EQ(platform::convertSamples(in.data(), in.size(), take, take), in);
    // A layout with zero channels or a rate of zero yields an empty optional, not an empty buffer.
    EXPECT_FALSE(platform::convertSamples(in.data(), in.size(), take, { kS16, 0, 22050 }).has_value());
    EXPECT_FALSE(platform::convertSamples(in.data(), in.size(), take, { kS16, 1, 0 }).has_value());
}

} // namespace
