// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/compare/SpeechSpan.h"

#include <gtest/gtest.h>

#include <vector>

using study::compare::SpeechSpan;

namespace {

// Frames of energy: COUNT frames at DB each, run after run.
std::vector<float> runs(std::initializer_list<std::pair<int, float>> parts)
{
    std::vector<float> out;
    // Each pair adds COUNT copies of DB, so { { 2, -30 }, { 40, -20 } } makes 42 frames.
    for (const auto& [count, db] : parts)
        out.insert(out.end(), static_cast<std::size_t>(count), db);
    return out;
}

} // namespace

// As the cases pin it, the span is inclusive and widened by 5 frames on each side, within the
// frames there are. Speech at 50..149 gives 45..154. A pause inside is kept. Loudness is judged
// against the speech, so room noise 40 dB under counts as silence but a start 25 dB under counts
// as speech. A two-frame click is left out (speech at 62..161 gives 57..166). All-silence spans
// every frame, and no frames gives { 0, -1 }.
TEST(SpeechSpan, SpansTheLoudStretchesWithAMargin)
{
    const struct {
        const char* name;
        std::vector<float> energy;
        SpeechSpan expected;
    } cases[] = {
        { "silence, speech, silence", runs({ { 50, -80 }, { 100, -20 }, { 60, -80 } }), { 45, 154 } },
        { "two phrases with a pause between", runs({ { 20, -80 }, { 30, -20 }, { 40, -75 }, { 30, -25 }, { 20, -80 } }), { 15, 124 } },
        { "speech to the very ends", runs({ { 2, -30 }, { 40, -20 } }), { 0, 41 } },
        { "room noise 40 dB under the speech", runs({ { 50, -62 }, { 100, -22 }, { 50, -62 } }), { 45, 154 } },
        { "a click of two frames before the speech", runs({ { 30, -80 }, { 2, -10 }, { 30, -80 }, { 100, -20 }, { 30, -80 } }),
            { 57, 166 } },
        { "quiet start of a word 25 dB under", runs({ { 50, -80 }, { 10, -45 }, { 100, -20 }, { 20, -80 } }), { 45, 164 } },
        { "nothing above silence", runs({ { 80, -70 } }), { 0, 79 } },
        { "no frames", {}, { 0, -1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With no frame voiced, energy alone decides the span.
        const std::vector<float> f0(c.energy.size(), 0.0f);
        EXPECT_EQ(SpeechSpan::find(c.energy, f0), c.expected);
    }
}

TEST(SpeechSpan, VoicedFramesCountAsSpeechHoweverQuiet)
{
    std::vector<float> energy = runs({ { 40, -80 }, { 100, -20 }, { 40, -80 } });
    std::vector<float> f0(energy.size(), 0.0f);
    // These voiced frames at −80 dB lie after the loud frames 40..139; the span ends at 159 + 5 =
    // 164, so voicing extends it however quiet the frames are.
    std::fill(f0.begin() + 150, f0.begin() + 160, 120.0f); // a murmur after the loud part
    EXPECT_EQ(SpeechSpan::find(energy, f0), (SpeechSpan { 35, 164 }));
}
