// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/compare/VoiceComparison.h"

#include <gtest/gtest.h>

#include <cmath>

#include "study/compare/PitchContour.h"
#include "tests/study/compare/CompareFixtures.h"

using study::compare::compareVoices;
using study::compare::PitchContour;
using study::compare::VoiceComparison;
using study::compare::WarpStep;
namespace fx = comparefixtures;

namespace {

// Whether two contours have pitch in the same frames, agreeing there within TOLERANCE semitones.
::testing::AssertionResult sameContour(const std::vector<float>& a, const std::vector<float>& b, float tolerance = 1e-3f)
{
    // Both contours must give a value for every frame, so they must have equal lengths.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "lengths " << a.size() << " and " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Voiced and unvoiced frames must match first; only frames with pitch in both are compared
        // in value.
        if (PitchContour::hasPitch(a[i]) != PitchContour::hasPitch(b[i]))
            return ::testing::AssertionFailure() << "frame " << i << " has pitch in one contour only";
        if (PitchContour::hasPitch(a[i]) && std::abs(a[i] - b[i]) > tolerance)
            return ::testing::AssertionFailure() << "frame " << i << ": " << a[i] << " against " << b[i];
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// The model against itself must give the exact diagonal, identical contours, the model's energy as
// the take's, and a figure of 100.
TEST(VoiceComparison, TheSameReadingScoresFullMarksOnTheDiagonal)
{
    const fx::VoiceFeatures model = fx::risingFalling();
    const VoiceComparison c = compareVoices(model, model);
    ASSERT_EQ(c.path.size(), 200u);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(c.path[static_cast<std::size_t>(i)], (WarpStep { i, i }));
    EXPECT_TRUE(sameContour(c.takeContour, c.modelContour));
    EXPECT_EQ(c.takeEnergy, model.energy);
    EXPECT_EQ(c.similarity.figure, 100);
}

// A voice an octave higher and twice as slow says the same melody: the contours, each from
// its own speaker's median, lie on each other and the take scores full marks.
TEST(VoiceComparison, ContoursAreRelativeToEachSpeakersMedianAndFollowThePath)
{
    const fx::VoiceFeatures model = fx::risingFalling();
    // The take is 400 frames, each frame doubled, and an octave up; its median must come out at
    // twice the model's.
    const VoiceComparison c = compareVoices(model, fx::transposed(fx::slower(model, 2), 2.0));
    EXPECT_NEAR(c.takeMedianHz, 2 * c.modelMedianHz, 0.01);
    // The model contour is in semitones from the model's own median: 12 · log2(f0 / median).
    EXPECT_NEAR(c.modelContour[50], 12 * std::log2(model.f0[50] / c.modelMedianHz), 1e-4);
    // The take contour is compared with the 200-frame model contour, so it holds one value per
    // model frame, read along the path, and agrees within 0.05 semitones.
    EXPECT_TRUE(sameContour(c.takeContour, c.modelContour, 0.05f));
    // The path ends at the last frame of each, (199, 399).
    EXPECT_EQ(c.path.back(), (WarpStep { 199, 399 }));
    EXPECT_GE(c.similarity.figure, 98);
}

TEST(VoiceComparison, SilenceAroundEitherRecordingIsLeftOutOfTheAlignment)
{
    const fx::VoiceFeatures speech = fx::risingFalling();
    const struct {
        const char* name;
        fx::VoiceFeatures model, take;
        // modelLead and takeLead are where the 200 frames of speech start in each recording.
        int modelLead, takeLead;
    } cases[] = {
        { "take starts 1 s late and trails 0.5 s", speech, fx::padded(speech, 100, 50), 0, 100 },
        { "model has silence around it", fx::padded(speech, 30, 80), speech, 30, 0 },
        { "both, unequally", fx::padded(speech, 10, 10), fx::padded(speech, 150, 300), 10, 150 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VoiceComparison r = compareVoices(c.model, c.take);
        // The path still spans both recordings whole, silence included; only its course through
        // the speech is checked.
        ASSERT_EQ(r.path.front(), (WarpStep { 0, 0 }));
        ASSERT_EQ(r.path.back(), (WarpStep { static_cast<int>(c.model.frameCount()) - 1, static_cast<int>(c.take.frameCount()) - 1 }));
        for (const WarpStep& s : r.path) {
            // Where both frames lie in speech, the path must stay within 2 frames of the diagonal
            // shifted by the two leads.
            const bool inSpeech
                = s.model >= c.modelLead && s.model < c.modelLead + 200 && s.take >= c.takeLead && s.take < c.takeLead + 200;
            if (inSpeech) {
                ASSERT_NEAR(s.take - c.takeLead, s.model - c.modelLead, 2) << "at model frame " << s.model;
            }
        }
        EXPECT_GE(r.similarity.figure, 97);
    }
}

TEST(VoiceComparison, AnotherMelodyOrNoVoiceLowersTheFigure)
{
    const fx::VoiceFeatures model = fx::risingFalling();
    // Voiced frames are reflected about 200 Hz as 200² / f0, so 250 Hz becomes 160 Hz; unvoiced
    // frames stay 0 and the cepstra are untouched.
    fx::VoiceFeatures mirrored = model; // the same sounds on a falling-rising melody
    for (std::size_t i = 0; i < mirrored.f0.size(); ++i)
        if (model.f0[i] > 0)
            mirrored.f0[i] = 200.0f * 200.0f / model.f0[i];
    fx::VoiceFeatures whispered = model; // the same sounds without voice
    std::fill(whispered.f0.begin(), whispered.f0.end(), 0.0f);

    const VoiceComparison m = compareVoices(model, mirrored);
    // With identical cepstra the sound part is exactly 1, while the reversed melody drives the
    // correlation below −0.9 and the figure below 60.
    EXPECT_EQ(m.similarity.sound, 1.0);
    EXPECT_LT(m.similarity.correlation, -0.9);
    EXPECT_LT(m.similarity.figure, 60);

    const VoiceComparison w = compareVoices(model, whispered);
    // With no pitch in the take, coverage and melody are both 0, and the identical sounds alone
    // leave the figure at exactly 40.
    EXPECT_EQ(w.similarity.coverage, 0.0);
    EXPECT_EQ(w.similarity.melody, 0.0);
    EXPECT_EQ(w.similarity.figure, 40);
    EXPECT_EQ(std::count_if(w.takeContour.begin(), w.takeContour.end(), PitchContour::hasPitch), 0);
}

TEST(VoiceComparison, AnEmptyRecordingGivesNoPathAndNoMarks)
{
    const fx::VoiceFeatures model = fx::risingFalling(50);
    // With no take there is no path and a figure of 0, yet the take contour and energy still have
    // one entry per model frame (50), and the contour has no pitch.
    const VoiceComparison noTake = compareVoices(model, {});
    EXPECT_TRUE(noTake.path.empty());
    EXPECT_EQ(noTake.similarity.figure, 0);
    EXPECT_EQ(noTake.modelContour.size(), 50u);
    EXPECT_EQ(std::count_if(noTake.takeContour.begin(), noTake.takeContour.end(), PitchContour::hasPitch), 0);
    EXPECT_EQ(noTake.takeEnergy.size(), 50u);

    // With no model the result has no frames at all.
    const VoiceComparison noModel = compareVoices({}, model);
    EXPECT_TRUE(noModel.path.empty());
    EXPECT_EQ(noModel.frameCount(), 0u);
    EXPECT_EQ(noModel.similarity.figure, 0);

    fx::VoiceFeatures cut = model; // cepstra missing for the last frame
    // Cepstra one value short of frameCount · kDims make the features unusable on either side,
    // giving an empty path.
    cut.mfcc.resize(cut.mfcc.size() - 1);
    EXPECT_TRUE(compareVoices(model, cut).path.empty());
    EXPECT_TRUE(compareVoices(cut, model).path.empty());
}
