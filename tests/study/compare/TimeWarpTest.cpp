// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/compare/TimeWarp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using study::compare::TimeWarp;
using study::compare::WarpPath;
using study::compare::WarpStep;

namespace {

// Frames are stored flat, kDims values each, so frame i starts at index i · kDims.
constexpr std::size_t kDims = 3;

// A smooth, never-repeating path through 3-D space: a random walk, low-pass filtered.
std::vector<float> wander(int frames)
{
    // Each call restarts from seed 7, so wander(n) is the first n frames of any longer wander.
    std::mt19937 random(7);
    std::vector<float> out;
    float v[kDims] = { 0, 0, 0 }, s[kDims] = { 0, 0, 0 };
    for (int i = 0; i < frames; ++i)
        for (std::size_t k = 0; k < kDims; ++k) {
            // A random walk, each value stepping by up to ±0.5, so the path never comes back on
            // itself.
            v[k] += (static_cast<float>(random()) / static_cast<float>(std::mt19937::max()) - 0.5f);
            // The low-pass step keeps neighbouring frames close, which makes the interpolated take
            // frames comparable with the model's.
            s[k] = 0.7f * s[k] + 0.3f * v[k];
            out.push_back(s[k]);
        }
    return out;
}

// SEQUENCE read at the (fractional) frames AT, interpolating.
std::vector<float> resampledAt(const std::vector<float>& sequence, const std::vector<double>& at)
{
    std::vector<float> out;
    // Both neighbours are clamped to the last frame, so an AT at or past the end reads the last
    // frame.
    const auto last = static_cast<int>(sequence.size() / kDims) - 1;
    for (double t : at) {
        const int below = std::min(last, static_cast<int>(t));
        const int above = std::min(last, below + 1);
        // Linear interpolation: t = 100.5 takes half of frame 100 and half of frame 101.
        const double share = t - below;
        for (std::size_t k = 0; k < kDims; ++k)
            out.push_back(static_cast<float>(sequence[static_cast<std::size_t>(below) * kDims + k] * (1 - share)
                + sequence[static_cast<std::size_t>(above) * kDims + k] * share));
    }
    return out;
}

// Whether PATH runs from (0, 0) to (N − 1, M − 1) by steps of one frame in one or both.
::testing::AssertionResult isWholeMonotonePath(const WarpPath& path, int n, int m)
{
    // The path must cover both sequences whole, from their first frames to their last.
    if (path.empty() || !(path.front() == WarpStep { 0, 0 }) || !(path.back() == WarpStep { n - 1, m - 1 }))
        return ::testing::AssertionFailure() << "does not run from (0, 0) to (" << n - 1 << ", " << m - 1 << ")";
    for (std::size_t k = 1; k < path.size(); ++k) {
        // Each step advances the model, the take or both by exactly one frame; a step that stays
        // put is rejected.
        const int di = path[k].model - path[k - 1].model, dj = path[k].take - path[k - 1].take;
        if (di < 0 || di > 1 || dj < 0 || dj > 1 || di + dj == 0)
            return ::testing::AssertionFailure() << "step " << k << " moves by (" << di << ", " << dj << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// The take reads the model's first third twice as slowly, then the rest 1.5 times as fast.
TEST(TimeWarp, FollowsAKnownWarp)
{
    // Take frames 0..199 read model frames 0 to 99.5 by halves; the next 134 read 100 to 299.5 by
    // 1.5, the last clamped to frame 299, so the take has 334 frames.
    const std::vector<float> model = wander(300);
    std::vector<double> at; // model frame for each take frame
    for (int j = 0; j < 200; ++j)
        at.push_back(j * 0.5);
    for (int j = 0; j <= 133; ++j)
        at.push_back(100.0 + j * 1.5);
    const std::vector<float> take = resampledAt(model, at);

    const TimeWarp::Alignment a = TimeWarp::align(model, take, kDims);
    ASSERT_TRUE(isWholeMonotonePath(a.path, 300, static_cast<int>(at.size())));
    // The found path may stray from the known warp by at most 3 model frames at any take frame.
    double worst = 0.0;
    for (const WarpStep& s : a.path)
        worst = std::max(worst, std::abs(s.model - at[static_cast<std::size_t>(s.take)]));
    EXPECT_LE(worst, 3.0);
    // The take's frames lie between the model's: matched, they are closer than two
    // neighbouring model frames are to each other.
    double neighbours = 0.0;
    // Mean Euclidean distance between consecutive model frames, over the 299 neighbouring pairs.
    for (std::size_t i = 0; i + 1 < 300; ++i) {
        double sum = 0.0;
        for (std::size_t k = 0; k < kDims; ++k)
            sum += std::pow(model[(i + 1) * kDims + k] - model[i * kDims + k], 2);
        neighbours += std::sqrt(sum) / 299;
    }
    EXPECT_LT(a.meanDistance, neighbours / 2);
}

TEST(TimeWarp, IdenticalSequencesAlignOnTheDiagonalAtNoDistance)
{
    // Aligning a sequence with itself must give exactly the 120 diagonal steps and a mean distance
    // of zero.
    const std::vector<float> model = wander(120);
    const TimeWarp::Alignment a = TimeWarp::align(model, model, kDims);
    ASSERT_EQ(a.path.size(), 120u);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(a.path[static_cast<std::size_t>(i)], (WarpStep { i, i }));
    EXPECT_EQ(a.meanDistance, 0.0);
}

TEST(TimeWarp, AlwaysFindsAWholePathWhateverTheLengths)
{
    // The cases include single frames and length ratios up to 150 to 1 either way, where the path
    // must run mostly along one edge.
    const struct {
        int n, m;
    } cases[] = { { 1, 1 }, { 1, 7 }, { 7, 1 }, { 2, 300 }, { 300, 2 }, { 10, 400 }, { 400, 10 }, { 57, 61 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " × " + std::to_string(c.m));
        // Model and take are consecutive stretches of one walk, so they are unlike each other and
        // no good match exists.
        const std::vector<float> all = wander(c.n + c.m);
        const std::vector<float> model(all.begin(), all.begin() + c.n * static_cast<long>(kDims));
        const std::vector<float> take(all.begin() + c.n * static_cast<long>(kDims), all.end());
        EXPECT_TRUE(isWholeMonotonePath(TimeWarp::align(model, take, kDims).path, c.n, c.m));
    }
    // An empty model or take gives an empty path instead of a partial one.
    EXPECT_TRUE(TimeWarp::align({}, wander(5), kDims).path.empty());
    EXPECT_TRUE(TimeWarp::align(wander(5), {}, kDims).path.empty());
}

// In each case the path has one step more than the larger of the two moves, so (2, 5) to (4, 9)
// takes 5 steps, with the model advancing on two of them.
TEST(TimeWarp, DrawsStraightPathsBetweenTwoFrames)
{
    const struct {
        WarpStep from, to;
        WarpPath expected;
    } cases[] = {
        { { 0, 0 }, { 0, 0 }, { { 0, 0 } } },
        { { 0, 0 }, { 3, 0 }, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } } },
        { { 2, 5 }, { 4, 9 }, { { 2, 5 }, { 3, 6 }, { 3, 7 }, { 4, 8 }, { 4, 9 } } },
        { { 10, 10 }, { 13, 13 }, { { 10, 10 }, { 11, 11 }, { 12, 12 }, { 13, 13 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.model) + "," + std::to_string(c.to.take));
        EXPECT_EQ(TimeWarp::straight(c.from, c.to), c.expected);
    }
}
