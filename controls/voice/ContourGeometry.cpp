// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/voice/ContourGeometry.h"

#include <algorithm>
#include <cmath>

namespace controls {

ContourGeometry ContourGeometry::forSize(int width, int height, std::size_t frames)
{
    ContourGeometry g;
    // The plot sits kInset in from each side and is never negative: 200 × 100 gives {3, 3, 194,
    // 94}, and a size of 6 or less gives 0.
    g.plot = { kInset, kInset, std::max(0, width - 2 * kInset), std::max(0, height - 2 * kInset) };
    g.frames = frames;
    return g;
}

int ContourGeometry::rowFor(float semitones) const
{
    // The line covers rows [row - above, row - above + width): at either end of the range it
    // must still lie inside the plot.
    const int width = modelLineWidth();
    const int above = rowsAbove(width);
    const int up = zeroRow() - above - plot.y;
    const int down = plot.y + plot.height - 1 - (zeroRow() - above + width - 1);
    // HALF is the room the wider model line has on its tighter side. For the 200 × 100 case
    // (small, model width 4, one row above), the zero row is 50, up is 46 and down is 44, so half
    // is 44. Six semitones maps to row 28, and 12 or more to row 6, whose line covers rows 5–8
    // inside a plot starting at row 3; higher pitches get smaller rows.
    const float half = static_cast<float>(std::max(0, std::min(up, down)));
    const float s = std::clamp(semitones, -kSemitoneRange, kSemitoneRange);
    return zeroRow() - static_cast<int>(std::lround(s / kSemitoneRange * half));
}

int ContourGeometry::envelopeTop(float energy, float peak) const
{
    // Worked case on that plot: with peak −10 dB, energy −35 dB gives fraction 0.5, 38 rows and
    // top 59. At the peak it gives 75 rows and top 22. At 50 dB or more below the peak it gives
    // 97, the empty column.
    const float fraction = std::clamp((energy - (peak - kEnvelopeRangeDb)) / kEnvelopeRangeDb, 0.0f, 1.0f);
    return plot.y + plot.height - static_cast<int>(std::lround(fraction * kEnvelopeShare * static_cast<float>(plot.height)));
}

std::vector<std::optional<float>> ContourGeometry::columns(const std::vector<float>& series, bool (*hasValue)(float)) const
{
    const int width = plot.width;
    std::vector<std::optional<float>> out(static_cast<std::size_t>(std::max(0, width)));
    const std::size_t n = std::min(frames, series.size());
    if (n == 0 || width <= 0)
        return out;
    const double framesPerColumn = static_cast<double>(n) / width;
    for (int c = 0; c < width; ++c) {
        std::optional<float>& value = out[static_cast<std::size_t>(c)];
        // With several frames per column, the column averages over [first, end), with END forced
        // at least one past FIRST. With 10 frames on 4 columns (2.5 each), column 1 takes frames
        // 2–4 and needs two of them with a value.
        if (framesPerColumn > 1.0) {
            const auto first = static_cast<std::size_t>(c * framesPerColumn);
            const auto end = std::min(n, std::max(first + 1, static_cast<std::size_t>((c + 1) * framesPerColumn)));
            double sum = 0.0;
            std::size_t counted = 0;
            for (std::size_t k = first; k < end; ++k)
                if (hasValue(series[k])) {
                    sum += series[k];
                    ++counted;
                }
            if (counted > 0 && 2 * counted >= end - first)
                value = static_cast<float>(sum / static_cast<double>(counted));
            continue;
        }
        // Frames wider than columns: the frame position under the column's centre.
        const double t = std::clamp((c + 0.5) * framesPerColumn - 0.5, 0.0, static_cast<double>(n - 1));
        const auto below = static_cast<std::size_t>(t);
        const std::size_t above = std::min(n - 1, below + 1);
        const double share = t - static_cast<double>(below);
        const std::size_t nearest = share < 0.5 ? below : above;
        if (!hasValue(series[nearest]))
            continue;
        if (hasValue(series[below]) && hasValue(series[above]))
            value = static_cast<float>(series[below] * (1.0 - share) + series[above] * share);
        else
            value = series[nearest];
    }
    return out;
}

} // namespace controls
