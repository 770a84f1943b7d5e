// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/voice/ContourGeometry.h"
#include "platform/draw/Surface.h"
#include "study/compare/VoiceComparison.h"

namespace controls {

// Draws the picture of a voice comparison on a Surface, whole, from nothing but its size and
// the comparison; it keeps no state. Back to front:
// - the card: kBackground inside a 1-pixel kOutline;
// - the loudness envelopes as light areas rising from the plot's bottom: kBothEnvelopes
//   where both reach, kModelEnvelope or kTakeEnvelope where only the model's or the take's
//   does (so a take louder or quieter than the model shows as a fringe of its colour);
// - the zero-semitone line (each speaker's median pitch), 1 pixel of kZeroLine;
// - the model's pitch contour in kModelColour, modelLineWidth() pixels thick, then the take's
//   over it in kTakeColour, takeLineWidth() thick, with gaps where a frame has no pitch;
// - at kLargeHeight and taller: a legend (原音 / 跟读) at the top left and the similarity
//   ("相似度 82") at the top right, in Noto Sans CJK SC.
// Without a comparison (nullptr) it draws the empty state: the card, a faint zero line and
// kEmptyText in the middle.
class ContourPainter {
public:
    static constexpr platform::Argb kBackground = platform::rgb(0xf7, 0xfb, 0xf4);
    static constexpr platform::Argb kOutline = platform::rgb(0xb3, 0xd3, 0xc3);
    static constexpr platform::Argb kZeroLine = platform::rgb(0xc9, 0xd6, 0xd3);
    static constexpr platform::Argb kModelColour = platform::rgb(0x2e, 0x8b, 0x8f); // teal
    static constexpr platform::Argb kTakeColour = platform::rgb(0xe0, 0x7a, 0x5f); // coral
    static constexpr platform::Argb kModelEnvelope = platform::rgb(0xd3, 0xea, 0xe4); // light teal
    static constexpr platform::Argb kTakeEnvelope = platform::rgb(0xf8, 0xdf, 0xd4); // light coral
    static constexpr platform::Argb kBothEnvelopes = platform::rgb(0xe6, 0xea, 0xe5);
    static constexpr platform::Argb kText = platform::rgb(0x5e, 0x7b, 0x80);
    static constexpr const char* kEmptyText = "录音后显示音高对比";

    // Paints over the whole of SURFACE (its size decides the geometry).
    static void paint(platform::Surface& surface, const study::compare::VoiceComparison* comparison);

    static platform::FontInfo font();
};

} // namespace controls
