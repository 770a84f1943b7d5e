// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A layout of raw samples, as SDL names it: an SDL audio format, channels and rate.
struct SampleLayout {
    std::uint16_t sdlFormat = 0;
    int channels = 0;
    int rate = 0;
    bool operator==(const SampleLayout&) const = default;
};

// BYTES (whole frames of FROM) converted to TO with SDL's audio stream: format, channel count
// and rate; an identical layout is copied as it is. Nothing when SDL cannot convert between
// them. The result holds whole frames of TO and lasts as long as BYTES (to the nearest frame),
// to their last sample: nothing is held back at the end. (Samples too long for SDL to take in
// one call, hours of them, go in parts, each of which may lose a frame at its end.)
std::optional<std::vector<std::uint8_t>> convertSamples(
    const std::uint8_t* bytes, std::size_t size, const SampleLayout& from, const SampleLayout& to);

} // namespace platform
