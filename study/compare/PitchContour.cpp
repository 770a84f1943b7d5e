// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/compare/PitchContour.h"

#include <algorithm>

namespace study::compare {

float PitchContour::medianPitch(const std::vector<float>& f0)
{
    std::vector<float> voiced;
    // Frames with 0 Hz (unvoiced) or below are left out.
    std::copy_if(f0.begin(), f0.end(), std::back_inserter(voiced), [](float hz) { return hz > 0.0f; });
    if (voiced.empty())
        return 0.0f;
    const auto middle = voiced.begin() + static_cast<long>(voiced.size() / 2);
    std::nth_element(voiced.begin(), middle, voiced.end());
    if (voiced.size() % 2)
        return *middle;
    // For an even count, nth_element leaves only smaller or equal values before middle, so their
    // maximum is the lower middle; {100,200,300,400} gives (300+200)/2 = 250.
    return (*middle + *std::max_element(voiced.begin(), middle)) / 2.0f;
}

std::vector<float> PitchContour::semitones(const std::vector<float>& f0, float reference)
{
    std::vector<float> out(f0.size(), kNoPitch);
    if (reference <= 0.0f)
        return out;
    for (std::size_t i = 0; i < f0.size(); ++i)
        if (f0[i] > 0.0f)
            out[i] = 12.0f * std::log2(f0[i] / reference);
    return out;
}

} // namespace study::compare
