// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/voice/ContourGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using controls::ContourGeometry;

namespace {

// NaN marks a frame with no value. hasValue is the test that columns uses to skip such frames.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
bool hasValue(float v)
{
    // The check must use isnan, because NaN compares unequal even to itself.
    return !std::isnan(v);
}

} // namespace

// Line widths grow with the plot's height, and semitone 0 sits on the middle row: row 30 of 60 and
// row 110 of 220.
TEST(ContourGeometry, KeepsTheSemitoneRangeInsideThePlotAtBothSizes)
{
    const struct {
        int width, height;
        int takeLine, modelLine;
        int zeroRow;
    } cases[] = { { 480, 60, 2, 4, 30 }, { 580, 220, 3, 5, 110 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const ContourGeometry g = ContourGeometry::forSize(c.width, c.height, 100);
        EXPECT_EQ(g.takeLineWidth(), c.takeLine);
        EXPECT_EQ(g.modelLineWidth(), c.modelLine);
        EXPECT_EQ(g.zeroRow(), c.zeroRow);
        EXPECT_EQ(g.rowFor(0), c.zeroRow);
        // The wider line, the model's, stays inside the plot at both ends of the range.
        const int above = ContourGeometry::rowsAbove(g.modelLineWidth());
        const int top = g.rowFor(12) - above, bottom = g.rowFor(-12) - above + g.modelLineWidth() - 1;
        EXPECT_GE(top, g.plot.y);
        // At most two rows of margin are allowed at either end, so the range fills the plot almost
        // exactly.
        EXPECT_LE(top, g.plot.y + 2);
        EXPECT_LE(bottom, g.plot.y + g.plot.height - 1);
        EXPECT_GE(bottom, g.plot.y + g.plot.height - 3);
        EXPECT_EQ(g.rowFor(30), g.rowFor(12)); // beyond the range: on its edge
        EXPECT_EQ(g.rowFor(-30), g.rowFor(-12));
        EXPECT_LT(g.rowFor(6), g.rowFor(5)); // higher pitch, higher up
        // Equal steps of six semitones above and below zero take equal numbers of rows, so the
        // scale is linear around 0.
        EXPECT_EQ(g.rowFor(6) - g.rowFor(0), g.rowFor(0) - g.rowFor(-6));
    }
}

// The top falls linearly from 80 % of the plot's height at the peak to the bottom at 50 dB under
// it, and stays there lower down. With 54 rows, 0.8 × 54 = 43.2 rows at the peak, and -35 dB, 25
// dB under -10, gives half of that: 21.6, about 22.
TEST(ContourGeometry, EnvelopesRiseFromTheBottomOverFiftyDecibelsUnderTheirPeak)
{
    const ContourGeometry g = ContourGeometry::forSize(480, 60, 10); // a plot of 54 rows
    const int bottom = g.plot.y + g.plot.height;
    EXPECT_EQ(g.envelopeTop(-10, -10), bottom - 43); // 80 % of the height
    EXPECT_EQ(g.envelopeTop(-35, -10), bottom - 22);
    EXPECT_EQ(g.envelopeTop(-60, -10), bottom);
    EXPECT_EQ(g.envelopeTop(-80, -10), bottom);
    // Levels are measured from each envelope's own peak, so the peak of a quiet take reaches the
    // same height as the peak of a loud model.
    EXPECT_EQ(g.envelopeTop(-40, -40), bottom - 43); // a quiet take rises as high as a loud model
}

// The plot is 4 columns wide. When frames outnumber columns, each column averages the frames it
// covers that have a value. When columns outnumber frames, the columns between two frames take
// values between them.
TEST(ContourGeometry, ColumnsAverageSeveralFramesAndInterpolateWideOnes)
{
    ContourGeometry g;
    g.plot = { 0, 0, 4, 10 };
    const struct {
        const char* name;
        std::vector<float> series;
        std::vector<std::optional<float>> expected;
    } cases[] = {
        { "two frames a column", { 1, 2, kNone, 4, kNone, kNone, 5, kNone }, { 1.5f, 4.0f, std::nullopt, 5.0f } },
        { "three frames a column, one with a value", { 1, kNone, kNone, 2, 2, 2, 0, 0, 0, 0, 0, 0 }, { std::nullopt, 2.0f, 0.0f, 0.0f } },
        { "two columns a frame", { 0, 8 }, { 0.0f, 2.0f, 6.0f, 8.0f } },
        { "two columns a frame, a gap", { 8, kNone }, { 8.0f, 8.0f, std::nullopt, std::nullopt } },
        { "a frame", { 3 }, { 3.0f, 3.0f, 3.0f, 3.0f } },
        { "no frames", {}, { std::nullopt, std::nullopt, std::nullopt, std::nullopt } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // frames has to match the series before columns is called, because it decides how many
        // frames each column covers.
        g.frames = c.series.size();
        // An empty series gives every column no value, and a single frame fills all four columns.
        EXPECT_EQ(g.columns(c.series, hasValue), c.expected);
    }
}
