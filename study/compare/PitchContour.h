// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <limits>
#include <vector>

namespace study::compare {

// A speaker's pitch contour in semitones from that speaker's own median pitch, so that a low
// and a high voice saying the same melody give the same contour: 0 is the median, +12 an
// octave above it. Frames without pitch hold kNoPitch (a quiet NaN; test with hasPitch).
struct PitchContour {
    static constexpr float kNoPitch = std::numeric_limits<float>::quiet_NaN();
    static bool hasPitch(float semitones) { return !std::isnan(semitones); }

    // The median of the voiced frames' F0 (Hz; 0 marks an unvoiced frame); 0 when none is voiced.
    static float medianPitch(const std::vector<float>& f0);
    // Each frame of F0 in semitones from REFERENCE Hz (12 × log2(f0 / reference)), kNoPitch
    // where F0 is 0 or REFERENCE is not positive.
    static std::vector<float> semitones(const std::vector<float>& f0, float reference);
};

} // namespace study::compare
