// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/compare/SpeechSpan.h"

#include <algorithm>

namespace study::compare {
namespace {

// Takes ENERGY by value so nth_element can reorder its own copy. For 200 frames the index is 196,
// which is the 197th-smallest energy. find calls it only with at least one frame.
float loudLevel(std::vector<float> energy)
{
    const auto at = energy.begin() + static_cast<long>(energy.size() * 98 / 100);
    std::nth_element(energy.begin(), at, energy.end());
    return *at;
}

} // namespace

SpeechSpan SpeechSpan::find(const std::vector<float>& energy, const std::vector<float>& f0)
{
    const int n = static_cast<int>(energy.size());
    if (n == 0)
        return {};
    // A loud level of −20 dB gives a threshold of −50. A loud level of −40 would give −70, which
    // is raised to −60.
    const float threshold = std::max(kSilenceDb, loudLevel(energy) - kBelowLoudestDb);
    const auto speech = [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        // A voiced frame is speech whatever its energy. An F0 vector shorter than ENERGY is
        // tolerated.
        return energy[k] >= threshold || (k < f0.size() && f0[k] > 0.0f);
    };
    int first = -1, last = -1;
    for (int i = 0; i < n;) {
        if (!speech(i)) {
            ++i;
            continue;
        }
        int end = i;
        while (end < n && speech(end))
            ++end;
        // Runs shorter than kShortestRun are skipped and leave first and last unchanged.
        if (end - i >= kShortestRun) {
            if (first < 0)
                first = i;
            last = end - 1;
        }
        i = end;
    }
    if (first < 0)
        return { 0, n - 1 };
    return { std::max(0, first - kMarginFrames), std::min(n - 1, last + kMarginFrames) };
}

} // namespace study::compare
