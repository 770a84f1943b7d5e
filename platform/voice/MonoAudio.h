// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

namespace platform::voice {

// A recording as one channel of samples: floats in -1..1 (full scale) at SAMPLE_RATE Hz.
// Several channels are mixed down by averaging them.
struct MonoAudio {
    std::vector<float> samples;
    int sampleRate = 0;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

} // namespace platform::voice
