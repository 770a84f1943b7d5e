// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/voice/ContourPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "study/compare/PitchContour.h"

namespace controls {
namespace {

using platform::Argb;
using platform::Surface;
using study::compare::PitchContour;
using study::compare::VoiceComparison;

constexpr int kLabelGap = 6; // pixels between the plot's edge and a label
constexpr int kSwatchWidth = 14; // the legend's line samples

// Counts every energy entry, so an envelope column is empty only where there are no frames, and
// averaging never drops a column by the half rule.
bool anyValue(float)
{
    return true;
}

void paintCard(Surface& s)
{
    // Filling the whole surface and then the inset rectangle leaves a one-pixel outline frame
    // around the background.
    s.fill(ContourPainter::kOutline);
    s.fillRect({ 1, 1, s.width() - 2, s.height() - 2 }, ContourPainter::kBackground);
}

// Both envelopes: where only one reaches, its light colour; where both do, a neutral one. So
// the take's loudness against the model's shows in the fringes of colour.
void paintEnvelopes(Surface& s, const ContourGeometry& g, const VoiceComparison& c)
{
    const auto tops = [&g](const std::vector<float>& energy) {
        // Each column starts at the plot's bottom row + 1, the empty envelope. Each series is
        // scaled to its own loudest entry, so the two envelopes compare by shape rather than by
        // level.
        std::vector<int> top(static_cast<std::size_t>(g.plot.width), g.plot.y + g.plot.height);
        if (energy.empty())
            return top;
        const float peak = *std::max_element(energy.begin(), energy.end());
        const std::vector<std::optional<float>> columns = g.columns(energy, anyValue);
        for (std::size_t x = 0; x < columns.size(); ++x)
            if (columns[x])
                top[x] = g.envelopeTop(*columns[x], peak);
        return top;
    };
    const std::vector<int> model = tops(c.modelEnergy), take = tops(c.takeEnergy);
    const int bottom = g.plot.y + g.plot.height;
    for (std::size_t x = 0; x < model.size(); ++x) {
        const int px = g.plot.x + static_cast<int>(x);
        // Rows from the higher of the two tops down to the bottom are classed per pixel. With
        // model top 40 and take top 50, rows 40–49 get the model colour and rows from 50 on get
        // the shared colour.
        for (int y = std::min(model[x], take[x]); y < bottom; ++y) {
            const bool inModel = y >= model[x], inTake = y >= take[x];
            s.setPixel(px, y,
                inModel && inTake ? ContourPainter::kBothEnvelopes
                    : inModel     ? ContourPainter::kModelEnvelope
                                  : ContourPainter::kTakeEnvelope);
        }
    }
}

void paintZeroLine(Surface& s, const ContourGeometry& g)
{
    s.fillRect({ g.plot.x, g.zeroRow(), g.plot.width, 1 }, ContourPainter::kZeroLine);
}

// The contour as a line WIDTH pixels thick: each column joins its row to the row of the
// column before, when that one has a pitch too.
void paintContour(Surface& s, const ContourGeometry& g, const std::vector<float>& semitones, Argb colour, int width)
{
    const std::vector<std::optional<float>> columns = g.columns(semitones, PitchContour::hasPitch);
    // Worked case for width 2 (no rows above): with previous row 40 and this row 44, the column is
    // filled from 40 to 46 exclusive, so steep steps leave no gaps. A column without pitch resets
    // PREVIOUS, so unvoiced stretches are not bridged.
    const int above = ContourGeometry::rowsAbove(width);
    std::optional<int> previous;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const std::optional<float>& st = columns[static_cast<std::size_t>(c)];
        if (!st) {
            previous.reset();
            continue;
        }
        const int row = g.rowFor(*st);
        const int from = std::min(row, previous.value_or(row)) - above;
        const int to = std::max(row, previous.value_or(row)) - above + width; // exclusive
        s.fillRect({ g.plot.x + c, from, 1, to - from }, colour);
        previous = row;
    }
}

void paintLabels(Surface& s, const ContourGeometry& g, const VoiceComparison& c)
{
    const platform::FontInfo font = ContourPainter::font();
    // Swatches are centred on the height of a measured label, so the line samples sit mid-text
    // whatever the font size.
    const int lineHeight = Surface::textSize("原音", font).height;
    int x = g.plot.x + kLabelGap;
    const int y = g.plot.y + 2;
    for (const auto& [label, colour, width] : { std::tuple { "原音", ContourPainter::kModelColour, g.modelLineWidth() },
             std::tuple { "跟读", ContourPainter::kTakeColour, g.takeLineWidth() } }) {
        // Each swatch is as thick as the contour line it stands for.
        s.fillRect({ x, y + lineHeight / 2 - width / 2, kSwatchWidth, width }, colour);
        x += kSwatchWidth + 4;
        s.drawText(label, { x, y }, font, ContourPainter::kText);
        x += Surface::textSize(label, font).width + 2 * kLabelGap;
    }
    const std::string figure = "相似度 " + std::to_string(c.similarity.figure);
    const int width = Surface::textSize(figure, font).width;
    // The similarity text is right-aligned to kLabelGap inside the plot's right edge.
    s.drawText(figure, { g.plot.x + g.plot.width - kLabelGap - width, y }, font, ContourPainter::kText);
}

void paintEmpty(Surface& s, const ContourGeometry& g)
{
    paintZeroLine(s, g);
    const platform::FontInfo font = ContourPainter::font();
    const platform::Size size = Surface::textSize(ContourPainter::kEmptyText, font);
    const platform::Point origin { g.plot.x + (g.plot.width - size.width) / 2, g.plot.y + (g.plot.height - size.height) / 2 };
    // The background box, widened by kLabelGap on each side, blanks the zero line behind the text.
    s.fillRect({ origin.x - kLabelGap, origin.y, size.width + 2 * kLabelGap, size.height }, ContourPainter::kBackground);
    s.drawText(ContourPainter::kEmptyText, origin, font, ContourPainter::kText);
}

} // namespace

void ContourPainter::paint(Surface& surface, const VoiceComparison* comparison)
{
    if (surface.isNull())
        return;
    paintCard(surface);
    // Without a comparison there are no frames, but the geometry is still needed for the zero line
    // and the centred text.
    const ContourGeometry g = ContourGeometry::forSize(surface.width(), surface.height(), comparison ? comparison->frameCount() : 0);
    if (!comparison) {
        paintEmpty(surface, g);
        return;
    }
    // Order matters. Envelopes come first and the zero line goes over them. The wider model line
    // follows, with the take's line on top of it, so the model shows as an edging where they meet.
    // Labels come last, and only on large pictures.
    paintEnvelopes(surface, g, *comparison);
    paintZeroLine(surface, g);
    paintContour(surface, g, comparison->modelContour, kModelColour, g.modelLineWidth());
    paintContour(surface, g, comparison->takeContour, kTakeColour, g.takeLineWidth());
    if (g.isLarge())
        paintLabels(surface, g, *comparison);
}

// One font serves both measuring and drawing, so measured widths match the drawn text.
platform::FontInfo ContourPainter::font()
{
    platform::FontInfo f;
    f.name = "Noto Sans CJK SC";
    f.size = 9.0;
    return f;
}

} // namespace controls
