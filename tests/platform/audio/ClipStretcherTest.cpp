// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/ClipStretcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/StretchedClip.h"
#include "tests/platform/audio/DiskAudio.h"

namespace {

using namespace audiotest;
using platform::ClipStretcher;
using platform::StretchedClip;

// Each test gets its own temporary folder; the tone files are written there under the names the
// test chooses.
class ClipStretcherTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string path(const std::string& name) const { return m_dir.filePath(QString::fromUtf8(name.c_str())).toStdString(); }
    // A WAV file of SECONDS of a 440 Hz tone.
    std::string tone(const std::string& name, double seconds, int rate = 22050, int channels = 1)
    {
        // Frames are seconds times rate, cut to a whole number: 1.0 s at 22050 Hz is 22050 frames,
        // 1.5 s is 33075.
        const int frames = static_cast<int>(seconds * rate);
        writeFile(path(name), wavBytes(rate, channels, 16, rawBytes(sine(frames, rate, channels, 440, 12000))));
        // Writing a name again replaces that file, which FileChangedSinceIsStretchedAnew relies
        // on.
        return path(name);
    }
    // True once the clip reports itself complete while pumpUntil waits; the asserts treat false as
    // a timeout.
    static bool waitComplete(const StretchedClip& clip)
    {
        return pumpUntil([&] { return clip.isComplete(); });
    }

    QTemporaryDir m_dir;
};

TEST_F(ClipStretcherTest, StretchesToTheExactLengthWithThePitchKept)
{
    const struct {
        const char* name;
        int rate, channels, speedTenths;
        // The expected length is the input frames divided by the speed: 22050 / 0.5 = 44100, 44100
        // / 1.5 = 29400, and 16000 / 0.7 ≈ 22857.1, so 22857.
        std::int64_t frames;
    } cases[] = {
        { "mono at 0.5", 22050, 1, 5, 44100 },
        { "stereo at 1.5", 44100, 2, 15, 29400 },
        { "mono at 0.7", 16000, 1, 7, 22857 },
    };
    ClipStretcher stretcher({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = stretcher.acquire(tone(std::string(c.name) + ".wav", 1.0, c.rate, c.channels), c.speedTenths);
        ASSERT_TRUE(clip.ok()) << clip.error().message;
        ASSERT_TRUE(waitComplete(*clip.value()));
        const StretchedClip& out = *clip.value();
        EXPECT_EQ(out.rate(), c.rate);
        EXPECT_EQ(out.channels(), c.channels);
        EXPECT_EQ(out.frames(), c.frames);
        EXPECT_EQ(out.readyFrames(), c.frames);
        // Two bytes per sample and channel, as the tones are 16-bit; the whole stretched buffer is
        // read from frame 0.
        const std::string raw(reinterpret_cast<const char*>(out.samplesAt(0)), static_cast<std::size_t>(out.frames() * c.channels * 2));
        const RawTone heard = measureTone(raw, c.channels, c.rate);
        // The pitch must stay within 1% of 440 Hz and the sounding part within 3% of the expected
        // length.
        EXPECT_NEAR(heard.hertz, 440, 4.4);
        EXPECT_NEAR(static_cast<double>(heard.soundingFrames), static_cast<double>(c.frames), 0.03 * static_cast<double>(c.frames));
    }
}

TEST_F(ClipStretcherTest, HintIsStretchedAheadAndAPlayTakesIt)
{
    ClipStretcher stretcher({});
    const std::string clip = tone("a.wav", 1.0);
    stretcher.prepare(clip, 8);
    ASSERT_TRUE(pumpUntil([&] { return stretcher.isPrepared(clip, 8); }));
    EXPECT_FALSE(stretcher.isPrepared(clip, 9)); // another speed is another stretch

    // Once the hint is fully stretched, a play at the same speed takes that result rather than
    // starting again.
    const auto first = stretcher.acquire(clip, 8);
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(first.value()->isComplete()); // nothing left to do
    stretcher.prepare(clip, 8); // already there: no work
    const auto second = stretcher.acquire(clip, 8);
    ASSERT_TRUE(second.ok());
    // Both acquires hand out the same clip object, so a stretch is shared rather than redone.
    EXPECT_EQ(second.value(), first.value());
}

TEST_F(ClipStretcherTest, NewerHintReplacesAnOlderOneAndAPlayGoesFirst)
{
    ClipStretcher stretcher({});
    const std::string longClip = tone("long.wav", 20.0);
    const std::string shortClip = tone("short.wav", 0.5);
    const std::string played = tone("played.wav", 0.5);

    stretcher.prepare(longClip, 5);
    // The short clip's hint arrives while the long one is still waiting or working, and it takes
    // its place.
    stretcher.prepare(shortClip, 5);
    ASSERT_TRUE(pumpUntil([&] { return stretcher.isPrepared(shortClip, 5); }));
    EXPECT_FALSE(stretcher.isPrepared(longClip, 5)) << "the older hint was stretched all the same";

    // A hint followed at once by a play: the stretch the play needs is done, and the earlier hint
    // is not.
    stretcher.prepare(longClip, 5);
    const auto clip = stretcher.acquire(played, 5);
    ASSERT_TRUE(clip.ok());
    ASSERT_TRUE(waitComplete(*clip.value()));
    EXPECT_FALSE(stretcher.isPrepared(longClip, 5)) << "the hint before the play was not dropped";
}

TEST_F(ClipStretcherTest, FileChangedSinceIsStretchedAnew)
{
    ClipStretcher stretcher({});
    const std::string clip = tone("a.wav", 1.0);
    stretcher.prepare(clip, 5);
    ASSERT_TRUE(pumpUntil([&] { return stretcher.isPrepared(clip, 5); }));

    // Rewrites the same path at 1.5 s, so the earlier stretch no longer matches the file.
    tone("a.wav", 1.5);
    EXPECT_FALSE(stretcher.isPrepared(clip, 5));
    const auto again = stretcher.acquire(clip, 5);
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(waitComplete(*again.value()));
    // 1.5 s at 22050 Hz is 33075 frames, and at speed 0.5 that gives 66150, which is 3 × 22050.
    EXPECT_EQ(again.value()->frames(), 3 * 22050);
}

TEST_F(ClipStretcherTest, ClipThatCannotBeStretchedIsRefusedWithTheReason)
{
    writeFile(path("text.mp3"), "not a sound\n");
    const struct {
        const char* name;
        std::string path;
        const char* why;
        bool kept;
    } cases[] = {
        { "missing", path("no such clip.mp3"), "cannot be found", false },
        { "not a sound file", path("text.mp3"), "cannot be decoded", true },
        { "three channels", tone("three.wav", 0.5, 22050, 3), "has 3 channels: only mono and stereo clips are stretched", true },
        { "longer than the limit", tone("long.wav", 2.0), "lasts 2.0 s: clips longer than 1.5 s are not stretched", true },
    };
    // The Finer engine with a 1.5 s limit, so the 2.0 s tone is refused for its length.
    ClipStretcher stretcher({ platform::StretchEngine::Finer, 1.5 });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = stretcher.acquire(c.path, 5);
        ASSERT_FALSE(clip.ok());
        EXPECT_THAT(clip.error().message, testing::AllOf(testing::HasSubstr(c.path), testing::HasSubstr(c.why)));
        // Each refusal is recorded for that path and speed, except for the missing file.
        EXPECT_EQ(stretcher.isKnownFailure(c.path, 5), c.kept);
        // A hint on it does no harm and changes nothing.
        stretcher.prepare(c.path, 5);
        // Acquiring again after the hint still fails, with nothing stretched in between.
        EXPECT_FALSE(stretcher.acquire(c.path, 5).ok());
    }
}

} // namespace
