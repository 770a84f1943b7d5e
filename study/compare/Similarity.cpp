// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/compare/Similarity.h"

#include <algorithm>
#include <cmath>

#include "study/compare/PitchContour.h"

namespace study::compare {
namespace {

double clamp01(double x)
{
    return std::clamp(x, 0.0, 1.0);
}

// Pearson correlation of two series of equal length: it takes both means, then the centred cross
// and square sums. It returns 0 when either series is constant, because the ratio is undefined
// then. measure calls it only with at least kFewestCommonFrames values, so n is never zero.
double pearson(const std::vector<double>& a, const std::vector<double>& b)
{
    const double n = static_cast<double>(a.size());
    double ma = 0.0, mb = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        ma += a[k];
        mb += b[k];
    }
    ma /= n;
    mb /= n;
    double sab = 0.0, saa = 0.0, sbb = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        sab += (a[k] - ma) * (b[k] - mb);
        saa += (a[k] - ma) * (a[k] - ma);
        sbb += (b[k] - mb) * (b[k] - mb);
    }
    return saa > 0.0 && sbb > 0.0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

} // namespace

Similarity Similarity::measure(double meanDistance, const std::vector<float>& model, const std::vector<float>& take, int first, int last)
{
    Similarity s;
    s.meanDistance = meanDistance;
    // A linear map from distance to score. With 1.5 and 5.0, a distance of 3.25 gives (5 − 3.25) /
    // 3.5 = 0.5. Distances at or below 1.5 clamp to 1, and those at or above 5 clamp to 0.
    s.sound = clamp01((kSoundPoorDistance - meanDistance) / (kSoundPoorDistance - kSoundGoodDistance));

    std::vector<double> a, b;
    int modelVoiced = 0;
    // The bound is the smallest of LAST and the last index of each contour, so a LAST past either
    // vector reads nothing beyond it. A FIRST below 0 starts at frame 0.
    const int end = std::min({ last, static_cast<int>(model.size()) - 1, static_cast<int>(take.size()) - 1 });
    for (int i = std::max(0, first); i <= end; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!PitchContour::hasPitch(model[k]))
            continue;
        // Every voiced model frame counts here, even when the take is unvoiced, so this is the
        // coverage denominator.
        ++modelVoiced;
        if (!PitchContour::hasPitch(take[k]))
            continue;
        a.push_back(model[k]);
        b.push_back(take[k]);
    }
    // With too few common frames, difference, correlation, coverage and melody keep their zero
    // defaults.
    if (static_cast<int>(a.size()) >= kFewestCommonFrames) {
        double difference = 0.0;
        for (std::size_t k = 0; k < a.size(); ++k)
            difference += std::abs(a[k] - b[k]);
        s.meanSemitoneDifference = difference / static_cast<double>(a.size());
        s.correlation = pearson(a, b);
        s.coverage = static_cast<double>(a.size()) / modelVoiced;
        const double agreement = clamp01(1.0 - s.meanSemitoneDifference / kPoorSemitoneDifference);
        // Example: coverage 0.8 and a mean difference of 1 semitone give agreement 0.75. With
        // correlation 0.6, melody = 0.8 × (0.375 + 0.3) = 0.54. A negative correlation adds
        // nothing.
        s.melody = s.coverage * (kAgreementShare * agreement + (1.0 - kAgreementShare) * std::max(0.0, s.correlation));
    }
    // Example: sound 0.5 and melody 0.54 blend to 0.2 + 0.324 = 0.524, so the figure is 52.
    const double blend = modelVoiced < kFewestCommonFrames ? s.sound : kSoundWeight * s.sound + kMelodyWeight * s.melody;
    s.figure = static_cast<int>(std::lround(100.0 * clamp01(blend)));
    return s;
}

} // namespace study::compare
