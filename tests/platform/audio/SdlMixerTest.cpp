// SPDX-License-Identifier: GPL-3.0-or-later
// The output at rest: it closes only when nothing sounds or is held, and every back end
// sounds again, as it promises, once it has opened again.

#include "platform/audio/SdlMixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/SdlEffectPlayer.h"
#include "platform/audio/SdlItemPlayer.h"
#include "platform/record/SdlRecordingDevice.h"
#include "tests/platform/audio/DiskAudio.h"

namespace {

using namespace audiotest;
using platform::ItemPlayer;
using Mode = platform::RecordingDevice::Mode;
using Ends = std::vector<std::pair<int, int>>;

// The clip's length in seconds, against which one play's sounded time is checked; a play at half
// speed is checked against twice this.
constexpr double kClip = 0.4; // seconds of tone-400ms.mp3

class SdlMixerTest : public DiskAudioTest {
protected:
    void SetUp() override
    {
        DiskAudioTest::SetUp();
        // Half a second of tone for the recorder, then the driver gives silence.
        writeFile(path("input.raw"), rawBytes(sine(11025, 22050, 1, 300, 12000)));
        // The recorder's file, named by recordTake through setFileName; the take is recorded into
        // it.
        writeFile(path("Recorder.wav"), wavBytes(22050, 1, 16, ""));
        // The effect the tests play is a short 16-bit stereo tone; the effect check later waits
        // for the meter's peak to pass 8000.
        writeFile(path("tick.wav"), wavBytes(44100, 2, 16, rawBytes(sine(4410, 44100, 2, 880, 9000))));
        // The clip is copied into the test folder, so the player loads it from there under its new
        // name.
        std::filesystem::copy_file(fixture("tone-400ms.mp3"), path("clip.mp3"));
    }
    // Releases the item player, the effect player and the recorder at the end of each test, before
    // the fixture itself goes.
    void TearDown() override
    {
        m_player.reset();
        m_effects.reset();
        m_recorder.reset();
    }

    // Opens the audio with the given options, default-constructed unless a test passes its own,
    // then makes one of each back end from it. A play count of 1 makes a clip play once and stop,
    // which is the end the tests wait for.
    void start(const platform::SdlAudio::Options& options = {})
    {
        startAudio(options);
        m_player = m_audio->createItemPlayer();
        m_player->setPlayCount(1);
        // Every play-state change is kept as an (old, new) pair. Tests wait for m_ends to become
        // non-empty to know a play ended, and one play run to its end leaves exactly the pair
        // kPlaying to kStopped.
        m_player->setOnPlayStateChange([this](int oldState, int newState) { m_ends.emplace_back(oldState, newState); });
        m_effects = m_audio->createEffectPlayer();
        m_recorder = m_audio->createRecordingDevice();
    }
    // Output frames per second, used to turn counted frames into seconds when checking how long
    // something sounded.
    double rate() const { return m_audio->outputFrequency(); }
    // Rests as soon as nothing sounds any more.
    bool pumpUntilRested()
    {
        // rest() is asked again on every pump, so the output closes at the first pump after the
        // last sound ends; callers assert pumpUntil's result.
        return pumpUntil([&] {
            m_audio->rest();
            return !m_audio->isOutputOpen();
        });
    }
    // Records the half second of input as a take, at the start of the device.
    void recordTake()
    {
        m_recorder->setDeviceType("WaveAudio");
        m_recorder->setFileName(path("Recorder.wav"));
        // Each command's status is asserted, so a failing step stops the test there instead of
        // leaving a half-made take.
        ASSERT_TRUE(m_recorder->command("open").ok());
        ASSERT_TRUE(m_recorder->command("Record").ok());
        // Stops only once the recorder reports a length of at least 600, so the take holds
        // recorded input.
        ASSERT_TRUE(pumpUntil([&] { return m_recorder->length() >= 600; }));
        ASSERT_TRUE(m_recorder->command("Stop").ok());
        // Prev moves the position back to the start, so a later Play sounds the whole take; the
        // second test expects position 0 before playing and takeLength after.
        ASSERT_TRUE(m_recorder->command("Prev").ok());
    }

    std::unique_ptr<platform::SdlItemPlayer> m_player;
    std::unique_ptr<platform::SdlEffectPlayer> m_effects;
    std::unique_ptr<platform::SdlRecordingDevice> m_recorder;
    // The play-state pairs gathered by the callback; tests clear it before a play whose end they
    // wait for.
    Ends m_ends;
};

// Asks for a rest while each kind of sound is active and expects the output to stay open, then
// lets each one end and expects the output to close.
TEST_F(SdlMixerTest, OutputRestsOnlyWhenNothingSoundsOrIsHeld)
{
    start();
    recordTake();
    m_player->setFileName(path("clip.mp3"));
    m_player->setPlayCount(0); // endless, so that it sounds as long as the test needs

    m_player->play();
    m_audio->rest();
    EXPECT_TRUE(m_audio->isOutputOpen()) << "rested while a clip played";
    m_player->hold();
    // Where the clip was held; resuming must not go back before this point.
    const double at = m_player->currentPosition();
    // Twenty buffers pass while the clip is held, so the rest() below meets a held clip that has
    // sounded nothing for a while.
    ASSERT_TRUE(pumpBuffers(m_meter, 20));
    m_audio->rest();
    EXPECT_TRUE(m_audio->isOutputOpen()) << "rested while a clip was held";
    m_player->play();
    EXPECT_GE(m_player->currentPosition(), at);
    // Halting ends the clip, so it no longer keeps the output open while the effect is checked.
    m_player->halt();

    m_effects->play(path("tick.wav"));
    m_audio->rest();
    EXPECT_TRUE(m_audio->isOutputOpen()) << "rested while an effect sounded";
    ASSERT_TRUE(pumpUntilRested());

    EXPECT_TRUE(m_recorder->command("Play").ok());
    m_audio->rest();
    EXPECT_TRUE(m_audio->isOutputOpen()) << "rested while the take played back";
    ASSERT_TRUE(pumpUntilRested());
    EXPECT_EQ(m_recorder->mode(), Mode::Stopped);
    // One opening serves the clip and the effect; the second comes when the take plays after the
    // output rested behind the effect.
    EXPECT_EQ(m_audio->outputOpenings(), 2);
}

TEST_F(SdlMixerTest, EverythingSoundsAgainAfterARest)
{
    LogRecorder log;
    start();
    recordTake();
    const int takeLength = m_recorder->length();
    m_player->setFileName(path("clip.mp3"));
    const double duration = m_player->duration();
    m_player->play();
    // The clip plays its one time to the end before the output is let rest.
    ASSERT_TRUE(pumpUntil([&] { return !m_ends.empty(); }));
    ASSERT_TRUE(pumpUntilRested());
    // After the rest, the loaded clip keeps its duration and is back at 0, and the take keeps its
    // length with the position at the start that Prev set.
    EXPECT_EQ(m_player->duration(), duration);
    EXPECT_EQ(m_player->currentPosition(), 0.0);
    EXPECT_EQ(m_recorder->length(), takeLength);
    EXPECT_EQ(m_recorder->position(), 0);

    SCOPED_TRACE("the loaded clip, played again");
    m_ends.clear();
    // Frames sounded so far; subtracting this later leaves only what this play sounded.
    std::int64_t before = m_meter.soundingFrames();
    m_player->play();
    EXPECT_TRUE(m_audio->isOutputOpen());
    ASSERT_TRUE(pumpUntil([&] { return !m_ends.empty(); }));
    EXPECT_EQ(m_ends, (Ends { { ItemPlayer::kPlaying, ItemPlayer::kStopped } }));
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames() - before, kClip, rate());

    SCOPED_TRACE("the same clip stretched");
    ASSERT_TRUE(pumpUntilRested());
    m_ends.clear();
    m_player->setSpeed(0.5);
    before = m_meter.soundingFrames();
    m_player->play();
    ASSERT_TRUE(pumpUntil([&] { return !m_ends.empty(); }));
    // Half speed doubles the sounded time: 0.4 s of clip sounds for 0.8 s.
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames() - before, 2 * kClip, rate());

    SCOPED_TRACE("an effect");
    ASSERT_TRUE(pumpUntilRested());
    m_meter.resetPeak();
    m_effects->play(path("tick.wav"));
    ASSERT_TRUE(pumpUntil([&] { return m_meter.peak() > 8000; }));

    SCOPED_TRACE("the take");
    ASSERT_TRUE(pumpUntilRested());
    before = m_meter.soundingFrames();
    ASSERT_TRUE(m_recorder->command("Play").ok());
    ASSERT_TRUE(pumpUntil([&] { return m_recorder->mode() == Mode::Stopped; }));
    EXPECT_EQ(m_recorder->position(), takeLength);
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames() - before, 0.5, rate());

    // Five openings: the clip, the clip again, the stretched clip, the effect and the take each
    // open the output after a rest. The four rests lie between them, with none after the take.
    EXPECT_EQ(m_audio->outputOpenings(), 5);
    EXPECT_EQ(log.linesOf("audio.rest").size(), 4u);
    // Every opening names the disk output in its log line.
    EXPECT_THAT(log.linesOf("audio.open"), testing::Each(testing::StartsWith("audio.open disk, ")));
}

TEST_F(SdlMixerTest, PlayWhileTheOutputClosesWaitsForTheCloseAndSounds)
{
    start();
    m_player->setFileName(path("clip.mp3"));
    // Nothing sounds yet, so this rest starts a close that is still under way when play is called.
    m_audio->rest(); // the close goes on on its worker
    m_player->play();
    m_effects->play(path("tick.wav"));
    // Play returns with the output open again, after the pending close has finished.
    EXPECT_TRUE(m_audio->isOutputOpen());
    ASSERT_TRUE(pumpUntil([&] { return !m_ends.empty(); }));
    EXPECT_EQ(m_ends, (Ends { { ItemPlayer::kPlaying, ItemPlayer::kStopped } }));
    // Nothing sounded before, so the meter's whole count belongs to the clip.
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames(), kClip, rate());
}

TEST_F(SdlMixerTest, OutputRestsByItselfAfterTheQuietTime)
{
    platform::SdlAudio::Options options;
    // With this option the output closes by itself after 50 ms of quiet, with no call to rest().
    options.restAfter = std::chrono::milliseconds(50);
    LogRecorder log;
    start(options);
    m_player->setFileName(path("clip.mp3"));
    m_player->play();
    m_player->hold();
    // Held far longer than the quiet time: a held clip keeps the output.
    ASSERT_TRUE(pumpBuffers(m_meter, 200));
    EXPECT_TRUE(m_audio->isOutputOpen());
    m_player->play();
    ASSERT_TRUE(pumpUntil([&] { return !m_ends.empty(); }));

    // After the clip ends, the output closes on its own.
    ASSERT_TRUE(pumpUntil([&] { return !m_audio->isOutputOpen(); }));
    // Exactly one rest is logged, the one after the quiet time, so the long hold caused none.
    EXPECT_THAT(log.linesOf("audio.rest"), testing::ElementsAre(testing::StartsWith("audio.rest nothing sounded for ")));
}

} // namespace
