// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/draw/Surface.h"

namespace controls {

// Where a pitch-contour picture puts things, as pure functions of its size and the number of
// frames shown: the plot area, the pixel row of a pitch in semitones, the top of a loudness
// envelope, and what each pixel column shows of a per-frame series.
//
// Frames spread evenly over the plot's width: with n frames on w columns, frame k covers the
// columns from k × w / n to (k + 1) × w / n. Pitch rows cover a fixed ±kSemitoneRange around
// the zero-semitone line in the middle, so pictures of different takes compare; pitches
// beyond the range sit on its edge. A loudness envelope rises from the plot's bottom, over
// kEnvelopeRangeDb below its own loudest frame, to kEnvelopeShare of the plot's height at
// that frame, so a quiet take shows the same shape as a loud model.
struct ContourGeometry {
    static constexpr float kSemitoneRange = 12.0f;
    static constexpr float kEnvelopeRangeDb = 50.0f;
    static constexpr float kEnvelopeShare = 0.8f; // of the plot's height, at the loudest
    static constexpr int kInset = 3; // pixels between the outline and the plot
    static constexpr int kLargeHeight = 120; // from this height on, lines are thicker and labelled

    platform::Rect plot;
    std::size_t frames = 0;

    static ContourGeometry forSize(int width, int height, std::size_t frames);

    bool isLarge() const { return plot.height + 2 * kInset >= kLargeHeight; }
    // A contour line of width w covers the rows from rowFor() − (w − 1) / 2, w of them. The
    // model's line is the wider, so where the take follows it the model shows as an edging
    // on both sides of the take's line.
    int takeLineWidth() const { return isLarge() ? 3 : 2; }
    int modelLineWidth() const { return takeLineWidth() + 2; }
    static int rowsAbove(int lineWidth) { return (lineWidth - 1) / 2; }
    int zeroRow() const { return plot.y + plot.height / 2; }
    // The pixel row of SEMITONES (clamped to the range), such that either line there lies
    // wholly inside the plot.
    int rowFor(float semitones) const;
    // The top row of an envelope at ENERGY dB when its loudest frame is PEAK dB (the
    // envelope fills from there to the plot's bottom); the bottom row + 1 when it is empty.
    int envelopeTop(float energy, float peak) const;

    // The value of a series at each pixel column of the plot (plot.width of them), nullopt
    // where the series has no value. Where a column holds several frames it takes the mean of
    // those with a value, provided at least half of them have one; where frames are wider than
    // columns it interpolates between the two nearest frames when both have a value and
    // otherwise takes the nearest. HAS_VALUE decides which entries count.
    std::vector<std::optional<float>> columns(const std::vector<float>& series, bool (*hasValue)(float)) const;
};

} // namespace controls
