// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace platform {

// A take as the learner's files and the comparison see it: signed 16-bit samples, frames of
// CHANNELS interleaved samples, RATE frames per second.
struct TakeSamples {
    std::vector<std::int16_t> samples;
    int rate = 0;
    int channels = 0;

    std::int64_t frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
    // Whole milliseconds, rounded down as the recording device counts them.
    std::chrono::milliseconds length() const { return std::chrono::milliseconds(rate > 0 ? frames() * 1000 / rate : 0); }
    bool operator==(const TakeSamples&) const = default;
};

} // namespace platform
