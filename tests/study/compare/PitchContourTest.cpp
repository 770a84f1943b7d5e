// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/compare/PitchContour.h"

#include <gtest/gtest.h>

#include <vector>

using study::compare::PitchContour;

// Only voiced frames count: an even number of them gives the mean of the middle two (100 and 200
// give 150), and none at all gives 0.
TEST(PitchContour, MedianOfTheVoicedFramesOnly)
{
    const struct {
        std::vector<float> f0;
        float median;
    } cases[] = {
        { {}, 0.0f },
        { { 0, 0, 0 }, 0.0f },
        { { 0, 300, 100, 0, 200 }, 200.0f },
        { { 100, 0, 200 }, 150.0f },
        { { 250, 0, 0, 0, 0, 0 }, 250.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PitchContour::medianPitch(c.f0), c.median);
}

TEST(PitchContour, SemitonesFromTheReferenceWithGapsWhereUnvoiced)
{
    // Each frame becomes 12·log2(f0 / reference): 440 over 220 is +12, 110 is −12 and 246.94 is
    // about +2, while a 0 Hz frame yields a value hasPitch rejects.
    const std::vector<float> st = PitchContour::semitones({ 220, 440, 0, 110, 246.94f }, 220);
    ASSERT_EQ(st.size(), 5u);
    EXPECT_FLOAT_EQ(st[0], 0.0f);
    EXPECT_FLOAT_EQ(st[1], 12.0f);
    EXPECT_FALSE(PitchContour::hasPitch(st[2]));
    EXPECT_FLOAT_EQ(st[3], -12.0f);
    EXPECT_NEAR(st[4], 2.0f, 1e-3);
    // A reference of 0 leaves every frame without pitch.
    const std::vector<float> none = PitchContour::semitones({ 220, 440 }, 0);
    EXPECT_FALSE(PitchContour::hasPitch(none[0]) || PitchContour::hasPitch(none[1]));
}
