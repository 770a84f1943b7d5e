// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice/AubioVoiceAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/voice/VoiceSignals.h"
#include "tests/support/TempFolder.h"

using platform::voice::AubioVoiceAnalyser;
using platform::voice::MonoAudio;
using platform::voice::VoiceFeatures;
namespace sig = voicesignals;

namespace {

VoiceFeatures analysed(const MonoAudio& audio)
{
    // Records a failure without stopping the test and returns empty features, so later checks
    // still run.
    const platform::Result<VoiceFeatures> f = AubioVoiceAnalyser().analyse(audio);
    EXPECT_TRUE(f.ok()) << (f.ok() ? "" : f.error().message);
    return f.ok() ? f.value() : VoiceFeatures {};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // Takes the upper middle for an even count, and 0 when there are no values.
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Relative pitch errors of the voiced frames against EXPECTED(t in seconds), and the share of
// frames from FIRST to LAST that are voiced.
struct PitchCheck {
    double medianError = 0.0;
    double voicedShare = 0.0;
};

// Frames with f0 above 0 count as voiced, and frame i is taken at i / kFramesPerSecond seconds;
// FIRST to LAST is inclusive and must lie within f0.
template <typename Expected> PitchCheck check(const VoiceFeatures& f, std::size_t first, std::size_t last, Expected expected)
{
    std::vector<double> errors;
    for (std::size_t i = first; i <= last; ++i)
        if (f.f0[i] > 0.0f) {
            const double want = expected(static_cast<double>(i) / VoiceFeatures::kFramesPerSecond);
            // Unvoiced frames add no error, so they lower only voicedShare.
            errors.push_back(std::abs(f.f0[i] - want) / want);
        }
    // Over frames 4 to 145 that is 142 frames, and a share above 0.95 needs at least 135 of them
    // voiced.
    return { median(errors), static_cast<double>(errors.size()) / static_cast<double>(last - first + 1) };
}

} // namespace

TEST(AubioVoiceAnalyser, FollowsTonesAndGlidesAtAnyRate)
{
    const struct {
        const char* name;
        double from, to;
        int rate;
        bool harmonics;
    } cases[] = {
        { "110 Hz at 22050 Hz", 110, 110, 22050, false },
        { "220 Hz at 44100 Hz", 220, 220, 44100, false },
        { "440 Hz at 16000 Hz", 440, 440, 16000, false },
        { "220 Hz with harmonics at 48000 Hz", 220, 220, 48000, true },
        { "glide 150 to 300 Hz at 22050 Hz", 150, 300, 22050, false },
        { "glide 300 to 120 Hz with harmonics at 8000 Hz", 300, 120, 8000, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VoiceFeatures f = analysed(sig::glide(c.from, c.to, 1.5, c.rate, 0.5, c.harmonics));
        // 1.5 s at one frame per 10 ms gives 150 frames, at every rate.
        ASSERT_EQ(f.frameCount(), 150u);
        // Frames whose window reaches past either end see part silence: left out.
        const PitchCheck r = check(f, 4, 145, [&](double t) { return sig::glideAt(c.from, c.to, 1.5, t); });
        // Under 1 % means, for 220 Hz, within 2.2 Hz on the median frame.
        EXPECT_LT(r.medianError, 0.01);
        EXPECT_GT(r.voicedShare, 0.95);
    }
}

TEST(AubioVoiceAnalyser, TakesSixteenBitSamplesInMemory)
{
    const MonoAudio take = sig::tone(196, 1.0, 22050, 0.3);
    // analysePcm16 takes 16-bit samples with their rate; 1 s gives 100 frames, checked from 4 to
    // 95.
    const platform::Result<VoiceFeatures> f = AubioVoiceAnalyser().analysePcm16(sig::pcm16(take), 22050);
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(f.value().frameCount(), 100u);
    EXPECT_LT(check(f.value(), 4, 95, [](double) { return 196.0; }).medianError, 0.01);
}

TEST(AubioVoiceAnalyser, SilenceAndNoiseFloorsHaveNoPitch)
{
    MonoAudio damaged = sig::silence(1.0, 22050); // as a damaged float file may read
    damaged.samples[11025] = std::numeric_limits<float>::quiet_NaN();
    // A NaN and an infinity in the middle must neither give pitch nor raise the energy above the
    // floor.
    damaged.samples[11030] = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        MonoAudio audio;
        float energy; // dBFS, every frame
    } cases[] = {
        { "digital silence", sig::silence(1.0, 22050), VoiceFeatures::kEnergyFloorDb },
        { "silence with samples that are not numbers", damaged, VoiceFeatures::kEnergyFloorDb },
        { "a hum at -60 dBFS, under the quietest voice", sig::tone(150, 1.0, 22050, 0.001 * std::sqrt(2.0)), -60.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VoiceFeatures f = analysed(c.audio);
        ASSERT_EQ(f.frameCount(), 100u);
        // No frame may report a pitch.
        EXPECT_EQ(std::count(f.f0.begin(), f.f0.end(), 0.0f), 100);
        EXPECT_NEAR(f.energy[50], c.energy, 0.2);
    }
}

// Frame i is centred at i × 10 ms: a tone that starts at 500 ms fills half of frame 50's
// 20 ms energy window (3 dB under the full level) and none of frame 49's.
TEST(AubioVoiceAnalyser, CentresFrameIOnIOfTenMilliseconds)
{
    for (const int rate : { 22050, 44100, 48000 }) {
        SCOPED_TRACE(rate);
        // Half a second each of silence, tone and silence: the tone spans 500 ms to 1000 ms,
        // frames 50 to 100.
        const VoiceFeatures f = analysed(sig::joined({ sig::silence(0.5, rate), sig::tone(220, 0.5, rate), sig::silence(0.5, rate) }));
        ASSERT_EQ(f.frameCount(), 150u);
        // 0.5 / √2 ≈ 0.354, and 20·log10(0.354) ≈ −9.0 dBFS.
        const float full = 20.0f * std::log10(0.5f / std::sqrt(2.0f)); // RMS of a sine of amplitude 0.5
        EXPECT_NEAR(f.energy[75], full, 0.2);
        // Frame 50's window runs from 490 ms to 510 ms, half of it tone, so it has half the power,
        // 3 dB less.
        EXPECT_NEAR(f.energy[50], full - 3.0f, 0.5);
        // Frame 48's window, 470 ms to 490 ms, ends before the tone starts; frame 102's, 1010 ms
        // to 1030 ms, starts after it ends.
        EXPECT_LT(f.energy[48], -60.0f);
        EXPECT_NEAR(f.energy[100], full - 3.0f, 0.5);
        EXPECT_LT(f.energy[102], -60.0f);

        const auto first = static_cast<int>(std::find_if(f.f0.begin(), f.f0.end(), [](float hz) { return hz > 0; }) - f.f0.begin());
        // The reverse search finds the last voiced frame; rend minus that iterator counts one past
        // it, hence the −1.
        const auto last = static_cast<int>(f.f0.rend() - std::find_if(f.f0.rbegin(), f.f0.rend(), [](float hz) { return hz > 0; })) - 1;
        // The pitch edges are allowed ±3 frames around 50 and 99.
        EXPECT_NEAR(first, 50, 3);
        EXPECT_NEAR(last, 99, 3);
    }
}

TEST(AubioVoiceAnalyser, CountsFramesFromTheLength)
{
    const struct {
        int samples;
        int rate;
        std::size_t frames;
    } cases[] = {
        { 0, 22050, 0 },
        { 1, 22050, 1 },
        { 22050, 22050, 100 },
        { 22051, 22050, 101 },
        { 441, 44100, 1 },
        { 442, 44100, 2 },
        { 16000 * 7, 16000, 700 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.samples) + " samples at " + std::to_string(c.rate));
        const VoiceFeatures f = analysed({ std::vector<float>(static_cast<std::size_t>(c.samples), 0.1f), c.rate });
        EXPECT_EQ(f.frameCount(), c.frames);
        EXPECT_EQ(f.energy.size(), c.frames);
        // MFCCs are stored flat, kMfccCount values per frame.
        EXPECT_EQ(f.mfcc.size(), c.frames * VoiceFeatures::kMfccCount);
    }
}

TEST(AubioVoiceAnalyser, RefusesRatesItCannotAnalyseAndFilesItCannotRead)
{
    // A rate of 1000 Hz is refused as Unsupported rather than analysed.
    const platform::Result<VoiceFeatures> slow = AubioVoiceAnalyser().analyse({ std::vector<float>(100, 0.0f), 1000 });
    ASSERT_FALSE(slow.ok());
    EXPECT_EQ(slow.error().code, platform::Error::Code::Unsupported);

    testpaths::TempFolder dir;
    const std::string path = dir.file("take.wav");
    const platform::Result<VoiceFeatures> missing = AubioVoiceAnalyser().analyseFile(path);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, platform::Error::Code::NotFound);
    // A missing file gives NotFound, and the message names its path.
    EXPECT_NE(missing.error().message.find(path), std::string::npos);
}

// Without its module the analysis gives an Error naming the module, warmed up or not, and no
// features; the program goes on.
TEST(AubioVoiceAnalyser, WithoutItsModuleNamesTheModuleAndWhy)
{
    testpaths::TempFolder dir;
    const std::string module = dir.file("voice-aubio.so");
    const std::string take = dir.file("take.wav");
    sig::writeWav(take, sig::pcm16(sig::tone(220, 0.5, 22050)), 22050);
    // The module path names a file that does not exist, while the take beside it does.
    const AubioVoiceAnalyser analyser(module);
    analyser.prepare();
    // In-memory and file analysis both give the module's error, even though the take itself could
    // be read.
    const platform::Result<VoiceFeatures> results[] = { analyser.analyse(sig::tone(220, 0.5, 22050)), analyser.analyseFile(take) };
    for (const platform::Result<VoiceFeatures>& f : results) {
        ASSERT_FALSE(f.ok());
        EXPECT_EQ(f.error().code, platform::Error::Code::NotFound);
        EXPECT_EQ(f.error().message, "cannot load the voice analysis module \"" + module + "\": it does not exist");
    }
}

// The module opened ahead on a worker thread gives what it gives when the analysis opens it.
TEST(AubioVoiceAnalyser, PreparedGivesTheSameFeaturesAsUnprepared)
{
    const MonoAudio audio = sig::glide(150, 300, 1.0, 22050, 0.5, true);
    const AubioVoiceAnalyser prepared;
    prepared.prepare();
    const platform::Result<VoiceFeatures> warm = prepared.analyse(audio);
    const platform::Result<VoiceFeatures> cold = AubioVoiceAnalyser().analyse(audio);
    ASSERT_TRUE(warm.ok());
    ASSERT_TRUE(cold.ok());
    // Exact equality: the prepared and unprepared analysers must give bit-identical f0, energy and
    // MFCC values.
    EXPECT_EQ(warm.value().f0, cold.value().f0);
    EXPECT_EQ(warm.value().energy, cold.value().energy);
    EXPECT_EQ(warm.value().mfcc, cold.value().mfcc);
}
