// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Synthetic features for the comparison tests: a "phrase" of frames whose cepstra wander
// smoothly (so every stretch of it is unlike every other) with a given pitch contour, and
// the ways a take can differ from it (slower, higher, with silence around it).

#include <cmath>
#include <random>
#include <vector>

#include "platform/voice/VoiceFeatures.h"

namespace comparefixtures {

using platform::voice::VoiceFeatures;
constexpr std::size_t kDims = VoiceFeatures::kMfccCount;

// N frames of speech at -20 dBFS with cepstra wandering from SEED, pitch F0(i) Hz (0: unvoiced).
template <typename Pitch> VoiceFeatures phrase(int n, Pitch f0, unsigned seed = 11)
{
    VoiceFeatures f;
    std::mt19937 random(seed);
    std::vector<float> walk(kDims, 0.0f), smooth(kDims, 0.0f);
    for (int i = 0; i < n; ++i) {
        f.f0.push_back(static_cast<float>(f0(i)));
        f.energy.push_back(-20.0f);
        for (std::size_t k = 0; k < kDims; ++k) {
            walk[k] += 4.0f * (static_cast<float>(random()) / static_cast<float>(std::mt19937::max()) - 0.5f);
            smooth[k] = 0.6f * smooth[k] + 0.4f * walk[k];
            f.mfcc.push_back(smooth[k]);
        }
    }
    return f;
}

// A rise and fall around 200 Hz (± 4 semitones), unvoiced for 10 frames in the middle.
inline VoiceFeatures risingFalling(int n = 200, unsigned seed = 11)
{
    return phrase(
        n,
        [n](int i) {
            if (std::abs(i - n / 2) < 5)
                return 0.0;
            return 200.0 * std::pow(2.0, 4.0 * std::sin(3.14159 * i / n) / 12.0 - 2.0 / 12.0);
        },
        seed);
}

// F with every frame repeated FACTOR times: the same words said FACTOR times slower.
inline VoiceFeatures slower(const VoiceFeatures& f, int factor)
{
    VoiceFeatures out;
    for (std::size_t i = 0; i < f.frameCount(); ++i)
        for (int r = 0; r < factor; ++r) {
            out.f0.push_back(f.f0[i]);
            out.energy.push_back(f.energy[i]);
            out.mfcc.insert(
                out.mfcc.end(), f.mfcc.begin() + static_cast<long>(i * kDims), f.mfcc.begin() + static_cast<long>((i + 1) * kDims));
        }
    return out;
}

// F with every pitch multiplied by RATIO: the same melody in another voice.
inline VoiceFeatures transposed(VoiceFeatures f, double ratio)
{
    for (float& hz : f.f0)
        hz = static_cast<float>(hz * ratio);
    return f;
}

// F with BEFORE frames of silence (-80 dBFS, no pitch, flat cepstra) before it and AFTER after.
inline VoiceFeatures padded(const VoiceFeatures& f, int before, int after)
{
    VoiceFeatures out;
    const auto quiet = [&out](int frames) {
        for (int i = 0; i < frames; ++i) {
            out.f0.push_back(0.0f);
            out.energy.push_back(VoiceFeatures::kEnergyFloorDb);
            out.mfcc.insert(out.mfcc.end(), kDims, 0.0f);
        }
    };
    quiet(before);
    out.f0.insert(out.f0.end(), f.f0.begin(), f.f0.end());
    out.energy.insert(out.energy.end(), f.energy.begin(), f.energy.end());
    out.mfcc.insert(out.mfcc.end(), f.mfcc.begin(), f.mfcc.end());
    quiet(after);
    return out;
}

} // namespace comparefixtures
