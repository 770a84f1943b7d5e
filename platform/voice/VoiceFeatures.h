// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

namespace platform::voice {

// What the comparison needs of one recording, on frames exactly 10 ms apart whatever the
// recording's sample rate: frame i describes the sound centred at i × 10 ms from the start
// of the recording (its window reaches as far before that instant as after it). A recording
// of D seconds has ceil(D × 100) frames, so the last frame is centred less than 10 ms before
// its end. Every vector below has one entry per frame (mfcc: kMfccCount per frame).
struct VoiceFeatures {
    static constexpr int kFrameMs = 10;
    static constexpr int kFramesPerSecond = 1000 / kFrameMs;
    // Cepstral coefficients 1 to 12 of each frame; coefficient 0 (the overall level) is left
    // out, so the spectral shape does not depend on how loud the recording is.
    static constexpr std::size_t kMfccCount = 12;
    // The quietest energy reported: digital silence and anything below it read this.
    static constexpr float kEnergyFloorDb = -80.0f;

    // Fundamental frequency in Hz; 0 where the frame is unvoiced or silent.
    std::vector<float> f0;
    // Loudness envelope: the RMS level of a 20 ms window in dB relative to full scale
    // (a full-scale square wave reads 0 dB, a full-scale sine −3 dB), never below
    // kEnergyFloorDb.
    std::vector<float> energy;
    // Mel-frequency cepstral coefficients, frame after frame (frameCount() × kMfccCount).
    std::vector<float> mfcc;

    std::size_t frameCount() const { return f0.size(); }
    const float* mfccFrame(std::size_t frame) const { return mfcc.data() + frame * kMfccCount; }
    bool isVoiced(std::size_t frame) const { return f0[frame] > 0.0f; }
};

} // namespace platform::voice
