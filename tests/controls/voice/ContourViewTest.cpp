// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/voice/ContourView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/voice/ContourGeometry.h"
#include "controls/voice/ContourPainter.h"
#include "study/compare/PitchContour.h"
#include "tests/fakes/FakeSite.h"
#include "tests/fakes/ManualClock.h"

using controls::ContourGeometry;
using controls::ContourPainter;
using controls::ContourView;
using platform::Argb;
using platform::Surface;
using study::compare::PitchContour;
using study::compare::VoiceComparison;

namespace {

// Frames whose pitch equals this marker have no pitch, and the painter is expected to leave a gap
// in the contour there.
constexpr float kNo = PitchContour::kNoPitch;

// 100 frames: the model high (+6) then low (−6), the take the other way round, both without
// pitch in frames 40 to 59; both envelopes at −20 dB throughout.
VoiceComparison crossing()
{
    VoiceComparison c;
    for (int i = 0; i < 100; ++i) {
        const bool gap = i >= 40 && i < 60;
        // Frames 40 to 59 get the no-pitch marker. Frames before 40 put the model at +6 and the
        // take at −6, and frames from 60 on swap them, so the two lines cross over the gap.
        c.modelContour.push_back(gap ? kNo : i < 40 ? 6.0f : -6.0f);
        c.takeContour.push_back(gap ? kNo : i < 40 ? -6.0f : 6.0f);
        c.modelEnergy.push_back(-20.0f);
        c.takeEnergy.push_back(-20.0f);
    }
    c.similarity.figure = 42;
    return c;
}

// The plot column in the middle of frame FRAME.
int columnOf(const ContourGeometry& g, int frame)
{
    // The plot width is split into 100 equal frames, so the middle of frame f lies at (f + ½) /
    // 100 of the width. Writing it as (2f + 1) / 200 keeps the sum in integers. Multiplying before
    // dividing limits truncation: with a width of 500, frame 20 gives 41 × 500 / 200 = 102. This
    // only fits comparisons of 100 frames, such as crossing().
    return g.plot.x + (2 * frame + 1) * g.plot.width / 200;
}

// Counts the pixels of colour COLOUR in column X over the surface's whole height, not just the
// plot.
int countColour(const Surface& s, int x, Argb colour)
{
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        n += s.pixel(x, y) == colour;
    return n;
}

// A host size to draw at, named for SCOPED_TRACE. The tests run at a short size and a tall one.
struct Size {
    const char* name;
    int width, height;
};
constexpr Size kSizes[] = { { "small", 480, 60 }, { "large", 580, 220 } };

// Members are built in declaration order, so the clock exists before the fake site that is given
// it. Each test hosts the view on that site itself.
class HostedContourView : public ::testing::Test {
protected:
    fakes::ManualClock clock;
    fakes::FakeSite site { clock };
    ContourView view;
};

} // namespace

TEST_F(HostedContourView, DrawsEachContourInItsColourWithGapsWhereUnvoiced)
{
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        // Hosting again on each pass resizes the same view. The comparison is set after hosting,
        // so it is drawn at the new size.
        site.host(view, size.width, size.height);
        view.setComparison(crossing());
        const Surface& s = view.surface();
        ASSERT_EQ(s.size(), (platform::Size { size.width, size.height }));
        // The geometry is rebuilt here from the same size and frame count the view should use, so
        // rows and columns can be checked independently of the view.
        const ContourGeometry g = ContourGeometry::forSize(size.width, size.height, 100);
        const int high = g.rowFor(6), low = g.rowFor(-6);

        // Frame 20 lies before the gap, with the model high; frame 80 lies after it, with the
        // model low; frame 50 is inside the unvoiced stretch.
        const int early = columnOf(g, 20), late = columnOf(g, 80), gap = columnOf(g, 50);
        EXPECT_EQ(s.pixel(early, high), ContourPainter::kModelColour);
        EXPECT_EQ(s.pixel(early, low), ContourPainter::kTakeColour);
        EXPECT_EQ(s.pixel(late, low), ContourPainter::kModelColour);
        EXPECT_EQ(s.pixel(late, high), ContourPainter::kTakeColour);
        // Each line as thick as the geometry says, and nothing else in the column of its colour.
        EXPECT_EQ(countColour(s, early, ContourPainter::kModelColour), g.modelLineWidth());
        EXPECT_EQ(countColour(s, early, ContourPainter::kTakeColour), g.takeLineWidth());

        // Inside the gap neither contour may leave any pixel in the column.
        EXPECT_EQ(countColour(s, gap, ContourPainter::kModelColour), 0);
        EXPECT_EQ(countColour(s, gap, ContourPainter::kTakeColour), 0);
        // The zero line is still drawn where there is no pitch.
        EXPECT_EQ(s.pixel(gap, g.zeroRow()), ContourPainter::kZeroLine);
        // Under the contours, where both envelopes reach.
        EXPECT_EQ(s.pixel(gap, g.plot.y + g.plot.height - 1), ContourPainter::kBothEnvelopes);
        // The top-left pixel of the surface is expected to be the outline.
        EXPECT_EQ(s.pixel(0, 0), ContourPainter::kOutline);
    }
}

// Where the take is quieter than the model, the model's envelope shows above the take's in its
// own colour; where the take is louder, the take's does.
TEST_F(HostedContourView, EnvelopesShowWhereTheTakeIsLouderOrQuieter)
{
    // Frame 10: model −45, take −20, so the take is louder. Frame 30: both −20. Frame 70: model
    // −20, take −45, so the take is quieter.
    VoiceComparison c = crossing();
    for (int i = 0; i < 100; ++i)
        c.takeEnergy[static_cast<std::size_t>(i)] = i < 50 ? -20.0f : -45.0f; // 25 dB under its peak
    for (int i = 0; i < 20; ++i)
        c.modelEnergy[static_cast<std::size_t>(i)] = -45.0f;
    site.host(view, 580, 220);
    view.setComparison(c);
    const ContourGeometry g = ContourGeometry::forSize(580, 220, 100);
    // Both calls pass −20 as the second argument, so the two rows differ only by level: loud is
    // the top row for −20 dB and quiet the top row for −45 dB.
    const int loud = g.envelopeTop(-20.0f, -20.0f), quiet = g.envelopeTop(-45.0f, -20.0f);
    // The row halfway between the two tops is reached only by the louder envelope. The plot's
    // bottom row is reached by both.
    const int between = (loud + quiet) / 2, under = g.plot.y + g.plot.height - 1;
    const Surface& s = view.surface();
    const struct {
        int frame;
        int row;
        Argb colour;
    } cases[] = {
        { 10, between, ContourPainter::kTakeEnvelope }, // the take louder
        { 10, under, ContourPainter::kBothEnvelopes }, { 30, between, ContourPainter::kBothEnvelopes }, // both loud
        { 70, between, ContourPainter::kModelEnvelope }, // the take quieter
        { 70, under, ContourPainter::kBothEnvelopes }, { 70, loud - 2, ContourPainter::kBackground }, // above both
    };
    for (const auto& e : cases) {
        SCOPED_TRACE(e.frame);
        EXPECT_EQ(s.pixel(columnOf(g, e.frame), e.row), e.colour);
    }
}

TEST_F(HostedContourView, ShowsAQuietEmptyStateWithoutAComparison)
{
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        site.host(view, size.width, size.height);
        const Surface& s = view.surface();
        // A frame count of 0 gives the geometry used when there is no comparison.
        const ContourGeometry g = ContourGeometry::forSize(size.width, size.height, 0);
        int contourPixels = 0, textPixels = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const Argb p = s.pixel(x, y);
                // Any model or take colour anywhere would mean a contour was drawn in the empty
                // state.
                contourPixels += p == ContourPainter::kModelColour || p == ContourPainter::kTakeColour;
                textPixels += platform::red(p) < 160 && platform::green(p) < 180; // the text's ink, not the card
            }
        EXPECT_EQ(contourPixels, 0);
        EXPECT_GT(textPixels, 40); // the words are there
        // The zero line is still drawn near the plot's left edge, and the row four pixels above it
        // must be background.
        EXPECT_EQ(s.pixel(g.plot.x + 4, g.zeroRow()), ContourPainter::kZeroLine);
        EXPECT_EQ(s.pixel(g.plot.x + 4, g.zeroRow() - 4), ContourPainter::kBackground);
    }
}

TEST_F(HostedContourView, RepaintsWhenGivenAComparisonClearedOrResized)
{
    site.host(view, 480, 60);
    // A copy, not a reference, so it keeps the empty picture after the view repaints.
    const Surface empty = view.surface();
    // Baseline for the site's invalidation count. Each step below must add exactly one
    // invalidation.
    int shown = site.invalidations;

    view.setComparison(crossing());
    EXPECT_EQ(site.invalidations, ++shown);
    EXPECT_NE(view.surface(), empty);

    site.resize(580, 220);
    EXPECT_EQ(site.invalidations, ++shown);
    // After a resize the view must match a direct paint of the same comparison at the new size, so
    // the view keeps its comparison across resizes.
    Surface expected(580, 220);
    const VoiceComparison c = crossing();
    ContourPainter::paint(expected, &c);
    EXPECT_EQ(view.surface(), expected);

    // clear() drops the comparison and must paint what the painter draws when given no comparison
    // at all.
    view.clear();
    EXPECT_EQ(site.invalidations, ++shown);
    EXPECT_FALSE(view.comparison().has_value());
    Surface emptyLarge(580, 220);
    ContourPainter::paint(emptyLarge, nullptr);
    EXPECT_EQ(view.surface(), emptyLarge);
}

TEST_F(HostedContourView, DrawsAtAnySizeDownToNothing)
{
    site.host(view, 0, 0);
    // The sizes include zero, a single pixel, and shapes too small or too thin for the plot. Each
    // must draw without changing the surface's size, both empty and with a comparison.
    for (const platform::Size size : { platform::Size { 0, 0 }, { 1, 1 }, { 5, 5 }, { 7, 7 }, { 40, 8 }, { 8, 300 } }) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        // Clearing first makes each pass resize an empty view before the comparison arrives.
        view.clear();
        site.resize(size.width, size.height);
        EXPECT_EQ(view.surface().size(), size);
        view.setComparison(crossing());
        EXPECT_EQ(view.surface().size(), size);
    }
}
