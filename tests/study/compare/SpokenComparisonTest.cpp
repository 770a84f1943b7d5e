// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison on real speech: espeak-ng's Japanese voice, made at test time, through the
// real analysis.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/voice/AubioVoiceAnalyser.h"
#include "platform/voice/AudioFile.h"
#include "study/compare/VoiceComparison.h"
#include "tests/platform/voice/VoiceSignals.h"
#include "tests/support/TempFolder.h"

using platform::voice::AubioVoiceAnalyser;
using platform::voice::MonoAudio;
using platform::voice::VoiceFeatures;
using study::compare::compareVoices;
using study::compare::VoiceComparison;

namespace {

// The other phrase gives the score the same words should clearly beat.
constexpr const char* kPhrase = "きょうは いい てんき ですね";
constexpr const char* kOtherPhrase = "ありがとう ございました";

// Features come from espeak-ng readings run through AubioVoiceAnalyser, kept in a static map that
// all tests in the suite share.
class SpokenComparison : public ::testing::Test {
protected:
    // Every reading is spoken and analysed once for the whole suite.
    static void SetUpTestSuite()
    {
        // The wav files last only while this folder does; the tests use only the features copied
        // into the map.
        testpaths::TempFolder dir;
        // Each variant differs from the model in one thing: "slower" in speed, "lower" in pitch,
        // "other" in the words.
        const struct {
            const char* name;
            const char* text;
            int speed, pitch;
        } readings[] = {
            { "model", kPhrase, 175, 50 },
            { "slower", kPhrase, 110, 50 },
            { "lower", kPhrase, 175, 15 },
            { "other", kOtherPhrase, 175, 50 },
        };
        // Created here and reset in TearDownTestSuite, so the map lives from the first test of the
        // suite to the last.
        s_features = std::make_unique<std::map<std::string, VoiceFeatures>>();
        for (const auto& r : readings) {
            const std::string path = dir.file(std::string(r.name) + ".wav");
            // A failed ASSERT here only leaves SetUpTestSuite, so later readings are missing from
            // the map and reading() throws for them.
            ASSERT_TRUE(voicesignals::speak(r.text, path, r.speed, r.pitch)) << "espeak-ng could not speak " << r.name;
            const platform::Result<VoiceFeatures> f = AubioVoiceAnalyser().analyseFile(path);
            ASSERT_TRUE(f.ok()) << f.error().message;
            (*s_features)[r.name] = f.value();
        }
        // The slower reading again, with 1.5 s of faint room noise before it and 0.8 s after.
        const platform::Result<MonoAudio> slower = platform::voice::readAudioFile(dir.file("slower.wav"));
        ASSERT_TRUE(slower.ok());
        const int rate = slower.value().sampleRate;
        // A fixed seed gives the same noise on every run, so the figures the tests compare are
        // repeatable.
        std::mt19937 random(3);
        const auto noise = [&](double seconds) {
            MonoAudio a { {}, rate };
            // lround(seconds · rate) samples, each uniform within ±0.00025, far below the speech.
            for (long k = 0; k < std::lround(seconds * rate); ++k)
                a.samples.push_back(0.0005f * (static_cast<float>(random()) / static_cast<float>(std::mt19937::max()) - 0.5f));
            return a;
        };
        // analyse takes the joined samples directly, with no file in between.
        const platform::Result<VoiceFeatures> padded
            = AubioVoiceAnalyser().analyse(voicesignals::joined({ noise(1.5), slower.value(), noise(0.8) }));
        ASSERT_TRUE(padded.ok());
        (*s_features)["slower, padded"] = padded.value();
    }
    static void TearDownTestSuite() { s_features.reset(); }

    // std::map::at throws for a name that was never analysed.
    static const VoiceFeatures& reading(const std::string& name) { return s_features->at(name); }
    // The model is always compareVoices' first argument and the take its second.
    static VoiceComparison withModel(const VoiceFeatures& take) { return compareVoices(reading("model"), take); }

    static std::unique_ptr<std::map<std::string, VoiceFeatures>> s_features;
};

std::unique_ptr<std::map<std::string, VoiceFeatures>> SpokenComparison::s_features;

} // namespace

TEST_F(SpokenComparison, TheSamePhraseSlowerOrLowerScoresAboveAnotherPhrase)
{
    const int same = withModel(reading("model")).similarity.figure;
    const VoiceComparison slower = withModel(reading("slower"));
    const VoiceComparison lower = withModel(reading("lower"));
    const VoiceComparison other = withModel(reading("other"));
    // RecordProperty writes the three figures into the test report, so they can be read even when
    // the test passes.
    RecordProperty("slower", slower.similarity.figure);
    RecordProperty("lower", lower.similarity.figure);
    RecordProperty("other", other.similarity.figure);

    // The model against itself must score exactly 100.
    EXPECT_EQ(same, 100);
    // A margin of more than 10 points, not just a higher figure, is required for the slower and
    // lower readings over the other phrase.
    EXPECT_GT(slower.similarity.figure, other.similarity.figure + 10);
    EXPECT_GT(lower.similarity.figure, other.similarity.figure + 10);
    // Checks that espeak-ng's lower pitch setting really shifted the measured median by more than
    // 10%.
    EXPECT_LT(lower.takeMedianHz, 0.9 * lower.modelMedianHz); // the lower voice is lower indeed
}

TEST_F(SpokenComparison, SilenceBeforeAndAfterATakeChangesLittle)
{
    // The unpadded slower reading is the baseline; the padding may move the figure by at most 3
    // points.
    const int plain = withModel(reading("slower")).similarity.figure;
    const VoiceComparison padded = withModel(reading("slower, padded"));
    EXPECT_NEAR(padded.similarity.figure, plain, 3);
    // The path still ends at the padded take's last frame, 229 frames beyond the plain reading's
    // count, which are the frames the analyser makes from the 2.3 s of noise.
    EXPECT_EQ(padded.path.back().take, static_cast<int>(reading("slower").frameCount()) + 229);
    // The take's speech is found about 150 frames later, matching the 1.5 s of noise before it,
    // within 2 frames.
    EXPECT_NEAR(padded.takeSpeech.first, withModel(reading("slower")).takeSpeech.first + 150, 2);
}
