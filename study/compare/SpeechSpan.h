// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace study::compare {

// The part of a recording that holds its speech: from the first to the last frame of its
// loud or voiced stretches, widened by kMarginFrames on each side for the quiet starts and
// ends of words. Leading and trailing silence, breath and room noise lie outside it, so they
// play no part in the alignment.
//
// A frame counts as loud when its energy lies within kBelowLoudestDb of the recording's
// loud level (its 98th-percentile frame energy) and above kSilenceDb; a stretch must last
// kShortestRun frames, so a lone click does not widen the span. A recording with no such
// stretch spans all its frames.
struct SpeechSpan {
    static constexpr float kBelowLoudestDb = 30.0f;
    static constexpr float kSilenceDb = -60.0f;
    static constexpr int kShortestRun = 3;
    static constexpr int kMarginFrames = 5;

    int first = 0; // first frame of the span
    int last = -1; // last frame of the span (-1: the recording has no frames)

    int length() const { return last - first + 1; }
    bool operator==(const SpeechSpan&) const = default;

    // ENERGY in dB per frame, F0 in Hz per frame (0 where unvoiced), of the same length.
    static SpeechSpan find(const std::vector<float>& energy, const std::vector<float>& f0);
};

} // namespace study::compare
