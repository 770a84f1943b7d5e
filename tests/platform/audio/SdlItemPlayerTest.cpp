// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SdlItemPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <utility>

#include "tests/platform/audio/DiskAudio.h"

namespace {

using namespace audiotest;
using platform::ItemPlayer;
using Ends = std::vector<std::pair<int, int>>;

// These tone frequencies are what the pitch checks below compare output().hertz with, within 1 %.
constexpr double kLong = 2.0; // seconds of tone-2s.mp3 (440 Hz)
constexpr double kShort = 0.4; // seconds of tone-400ms.mp3 (660 Hz)

class ItemPlayerFixture : public DiskAudioTest {
protected:
    void SetUp() override { DiskAudioTest::SetUp(); }
    // The player goes first, while the audio system it came from still exists.
    void TearDown() override { m_player.reset(); }

    void start(const platform::SdlAudio::Options& options = {})
    {
        startAudio(options);
        m_player = m_audio->createItemPlayer();
        // A play count of 1 is the default here, so each play sounds the clip once unless a test
        // sets another.
        m_player->setPlayCount(1);
        m_player->setOnPlayStateChange([this](int oldState, int newState) {
            m_ends.emplace_back(oldState, newState);
            // The thread of each delivery is kept so a test can check that ends arrive on the
            // thread running the event loop.
            m_endThreads.push_back(std::this_thread::get_id());
        });
    }

    // The fixture clip copied to NAME in the test's folder (names may hold spaces and CJK).
    std::string clip(const std::string& fixtureName, const std::string& name)
    {
        const std::string to = path(name);
        // copy_file fails when the target already exists, so each clip within one test needs its
        // own name, as the halt and play-count loops choose.
        std::filesystem::copy_file(fixture(fixtureName), to);
        return to;
    }
    // Output frames per second, so seconds times rate() gives the frame counts the meter reports.
    double rate() const { return m_audio->outputFrequency(); }
    bool pumpUntilEnded(std::size_t count = 1)
    {
        // Counts every end since m_ends was last cleared, which is why the loops clear it before
        // each case.
        return pumpUntil([&] { return m_ends.size() >= count; });
    }
    // What has left the mixer so far, read back from the disk driver's file.
    RawTone output() { return measureTone(readFile(path("output.raw")), m_audio->outputChannels(), m_audio->outputFrequency()); }

    std::unique_ptr<platform::SdlItemPlayer> m_player;
    Ends m_ends;
    std::vector<std::thread::id> m_endThreads;
};

// The player's contract, at 1.0 and at two other speeds: every time below is seconds of
// sound as heard, the clip's own length divided by the speed.
class SdlItemPlayerTest : public ItemPlayerFixture, public testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        ItemPlayerFixture::SetUp();
        start();
        // The speed is set before any clip is loaded, so every play in these tests starts at it.
        m_player->setSpeed(GetParam());
    }
    // For example the 2 s clip is heard for 4 s at 0.5 and for about 1.33 s at 1.5.
    double heard(double seconds) const { return seconds / GetParam(); }
    std::string playLine(const std::string& path) const
    {
        // At 1.0 the log line carries no speed; otherwise one decimal, so 0.5 gives "(speed 0.5)"
        // and 1.5 gives "(speed 1.5)".
        if (GetParam() == 1.0)
            return "player.play " + path;
        char speed[16];
        std::snprintf(speed, sizeof speed, "%.1f", GetParam());
        return "player.play " + path + " (speed " + speed + ")";
    }
};

// Test names take the speed times ten: x10, x5 and x15.
INSTANTIATE_TEST_SUITE_P(Speeds, SdlItemPlayerTest, testing::Values(1.0, 0.5, 1.5),
    [](const testing::TestParamInfo<double>& speed) { return "x" + std::to_string(static_cast<int>(speed.param * 10)); });

TEST_P(SdlItemPlayerTest, ClipDecodesWithItsDurationAndSounds)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        { "plain name", "a.mp3" },
        { "spaces and Chinese characters", "第一课 基本 课文.mp3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = clip("tone-2s.mp3", c.file);
        // The meter counts from the start of the test, so each case measures only its own frames
        // from here.
        const std::int64_t before = m_meter.soundingFrames();
        m_ends.clear();

        m_player->setFileName(path);
        EXPECT_EQ(m_player->fileName(), path);
        // The length reported already allows for the speed, before any play.
        EXPECT_NEAR(m_player->duration(), heard(kLong), 0.05);
        EXPECT_EQ(m_player->playState(), ItemPlayer::kStopped);
        m_player->play();
        EXPECT_EQ(m_player->playState(), ItemPlayer::kPlaying);
        EXPECT_NEAR(m_player->duration(), heard(kLong), 0.05);
        ASSERT_TRUE(pumpUntilEnded());
        EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames() - before, heard(kLong), rate());
    }
    // The sound reached the device: the disk driver's file holds it, at the clip's pitch.
    const RawTone written = output();
    // Both cases went to the same file, so it holds two clips' worth; the pitch stays that of the
    // tone at every speed, within 1 %.
    EXPECT_SOUNDED_SECONDS(written.soundingFrames, 2 * heard(kLong), rate());
    EXPECT_NEAR(written.hertz, 440, 4.4);
}

TEST_P(SdlItemPlayerTest, HoldKeepsThePlaceAndPlayResumesFromIt)
{
    m_player->setFileName(clip("tone-2s.mp3", "a.mp3"));
    m_player->play();
    // About half a second as heard before the hold.
    ASSERT_TRUE(pumpUntil([&] { return m_meter.soundingFrames() >= 0.5 * rate(); }));

    m_player->hold();
    EXPECT_EQ(m_player->playState(), ItemPlayer::kHeld);
    const std::int64_t heardSoFar = m_meter.soundingFrames();
    const double at = m_player->currentPosition();
    // The position is time as heard: it reads what has sounded, give or take the mixer's lead.
    EXPECT_NEAR(at, static_cast<double>(heardSoFar) / rate(), 0.15);
    // Thirty more buffers while held: not one more frame may sound and the position must not move.
    ASSERT_TRUE(pumpBuffers(m_meter, 30));
    EXPECT_EQ(m_meter.soundingFrames(), heardSoFar);
    EXPECT_EQ(m_player->currentPosition(), at);
    EXPECT_EQ(m_player->playState(), ItemPlayer::kHeld);
    EXPECT_TRUE(m_ends.empty());

    m_player->play();
    EXPECT_EQ(m_player->playState(), ItemPlayer::kPlaying);
    ASSERT_TRUE(pumpUntilEnded());
    // Resumed, not restarted: the clip sounded once in all.
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames(), heard(kLong), rate());
    EXPECT_EQ(m_ends, (Ends { { ItemPlayer::kPlaying, ItemPlayer::kStopped } }));
}

TEST_P(SdlItemPlayerTest, HaltStopsTheSoundAndRaisesNoNotification)
{
    // The names differ between the two passes since the same name cannot be copied twice.
    for (const bool holdFirst : { false, true }) {
        SCOPED_TRACE(holdFirst ? "halt while held" : "halt while playing");
        m_player->setFileName(clip("tone-2s.mp3", holdFirst ? "held.mp3" : "playing.mp3"));
        m_player->play();
        const std::int64_t start = m_meter.soundingFrames();
        ASSERT_TRUE(pumpUntil([&] { return m_meter.soundingFrames() - start >= 0.3 * rate(); }));
        if (holdFirst)
            m_player->hold();

        m_player->halt();
        EXPECT_EQ(m_player->playState(), ItemPlayer::kStopped);
        EXPECT_EQ(m_player->currentPosition(), 0.0);
        const std::int64_t heardSoFar = m_meter.soundingFrames();
        // Longer than the rest of the clip would have lasted.
        ASSERT_TRUE(pumpBuffers(m_meter, static_cast<int>(heard(kLong) * rate() / 512) + 20));
        EXPECT_EQ(m_meter.soundingFrames(), heardSoFar);
        EXPECT_TRUE(m_ends.empty());

        // Nothing of the halt lingers: the next play sounds the whole clip and ends once.
        m_player->play();
        ASSERT_TRUE(pumpUntilEnded());
        // A few more buffers let the clip's last frames reach the meter before counting.
        ASSERT_TRUE(pumpBuffers(m_meter, 10));
        EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames() - heardSoFar, heard(kLong), rate());
        EXPECT_EQ(m_ends, (Ends { { ItemPlayer::kPlaying, ItemPlayer::kStopped } }));
        m_ends.clear();
    }
}

TEST_P(SdlItemPlayerTest, NaturalEndNotifiesOnceOnTheUiThreadAndPlayStartsAgain)
{
    LogRecorder log;
    const std::string path = clip("tone-2s.mp3", "课文 1.mp3");
    m_player->setFileName(path);
    m_player->play();
    ASSERT_TRUE(pumpUntilEnded());
    // Thirty more buffers give a second end the chance to show up; the list must still hold just
    // one.
    ASSERT_TRUE(pumpBuffers(m_meter, 30));

    EXPECT_EQ(m_ends, (Ends { { ItemPlayer::kPlaying, ItemPlayer::kStopped } }));
    // The callback ran on this test's thread, the one pumping the Qt event loop.
    EXPECT_EQ(m_endThreads, std::vector<std::thread::id> { std::this_thread::get_id() });
    EXPECT_EQ(m_player->playState(), ItemPlayer::kStopped);
    EXPECT_EQ(m_player->currentPosition(), 0.0);
    // Exactly three lines: load, play and end, with no line for the stop that the end brings.
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "player.load " + path, playLine(path), "player.end " + path }));

    // After the end, play starts from the beginning: the whole clip sounds again.
    m_player->play();
    ASSERT_TRUE(pumpUntilEnded(2));
    // Two full clips in all: the first play and this one, nothing cut from either.
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames(), 2 * heard(kLong), rate());
}

TEST_P(SdlItemPlayerTest, PlayCountSetsHowOftenTheClipSounds)
{
    for (const int count : { 1, 3 }) {
        SCOPED_TRACE(count);
        m_ends.clear();
        m_player->setFileName(clip("tone-400ms.mp3", "count" + std::to_string(count) + ".mp3"));
        m_player->setPlayCount(count);
        const std::int64_t before = m_meter.soundingFrames();
        m_player->play();
        ASSERT_TRUE(pumpUntilEnded());
        // At 3 the clip sounds three times, 3 × 0.4 = 1.2 s at speed 1.0, yet only one end is
        // raised, after the last.
        EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames() - before, count * heard(kShort), rate());
        EXPECT_EQ(m_ends.size(), 1u);
    }

    SCOPED_TRACE("0: without end");
    m_ends.clear();
    // With a count of 0 the clip repeats until halted and never ends by itself.
    m_player->setPlayCount(0);
    m_player->play();
    const std::int64_t before = m_meter.soundingFrames();
    // Four clip lengths lies past any single play: at 1.5 that is 4 × 0.4 / 1.5 ≈ 1.07 s heard.
    ASSERT_TRUE(pumpUntil([&] { return m_meter.soundingFrames() - before >= 4 * heard(kShort) * rate(); }));
    EXPECT_EQ(m_player->playState(), ItemPlayer::kPlaying);
    m_player->halt();
    ASSERT_TRUE(pumpBuffers(m_meter, 10));
    EXPECT_TRUE(m_ends.empty());
}

TEST_P(SdlItemPlayerTest, LoadingTheSamePathAgainStartsFromTheBeginning)
{
    const std::string path = clip("tone-2s.mp3", "a.mp3");
    m_player->setFileName(path);
    m_player->play();
    ASSERT_TRUE(pumpUntil([&] { return m_meter.soundingFrames() >= 1.0 * rate(); }));
    m_player->hold();

    // Loading the held clip's own path again puts the player back to stopped at the start instead
    // of keeping the held place.
    m_player->setFileName(path);
    EXPECT_EQ(m_player->playState(), ItemPlayer::kStopped);
    EXPECT_NEAR(m_player->duration(), heard(kLong), 0.05);
    const std::int64_t before = m_meter.soundingFrames();
    m_player->play(); // start, hold, start: as the window plays a clip
    m_player->hold();
    m_player->play();
    ASSERT_TRUE(pumpUntilEnded());
    // The count starts after the reload, so one whole clip shows the play did not resume from the
    // held second.
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames() - before, heard(kLong), rate());
    EXPECT_EQ(m_ends, (Ends { { ItemPlayer::kPlaying, ItemPlayer::kStopped } }));
}

TEST_P(SdlItemPlayerTest, ClipThatCannotBePlayedEndsAtOnceAfterTheCall)
{
    // A text file and a zero-byte file both fail to decode, alongside a path with no file at all.
    writeFile(path("text.mp3"), "this is not an MP3 file\n");
    writeFile(path("empty.mp3"), "");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        { "missing", path("no such clip.mp3") },
        { "not audio", path("text.mp3") },
        { "empty", path("empty.mp3") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogRecorder log;
        m_ends.clear();
        m_player->setFileName(c.path);
        // A clip that cannot be played reads zero length before any play.
        EXPECT_EQ(m_player->duration(), 0.0);
        m_player->play();
        m_player->hold();
        m_player->play();
        EXPECT_TRUE(m_ends.empty()); // reported asynchronously, never inside the call
        ASSERT_TRUE(pumpUntilEnded());
        ASSERT_TRUE(pumpBuffers(m_meter, 5));
        EXPECT_EQ(m_ends, (Ends { { ItemPlayer::kPlaying, ItemPlayer::kStopped } }));
        EXPECT_EQ(m_player->playState(), ItemPlayer::kStopped);
        // The meter belongs to this test's audio system and none of the three cases sounded, so
        // the count stays zero across the loop.
        EXPECT_EQ(m_meter.soundingFrames(), 0);
        // Nothing to stretch either: the lines are those of any speed.
        EXPECT_THAT(log.lines(),
            testing::ElementsAre(testing::StartsWith("player.load " + c.path + " (cannot be played: "),
                testing::StartsWith("player.play " + c.path + " (cannot be played: "), "player.hold " + c.path,
                testing::StartsWith("player.play " + c.path + " (cannot be played: "), "player.end " + c.path));
    }
}

TEST_P(SdlItemPlayerTest, HaltCancelsAnEndNotYetDelivered)
{
    SCOPED_TRACE("a clip that ended by itself");
    m_player->setFileName(clip("tone-400ms.mp3", "a.mp3"));
    m_player->play();
    // The clip ends while the event loop does not run: its end waits in the queue.
    ASSERT_TRUE(waitWithoutEvents([&] { return m_meter.soundingFrames() >= 0.97 * heard(kShort) * rate(); }));
    // Ten more buffers make sure the mixer is past the clip's end, not just near it.
    const std::int64_t after = m_meter.buffers() + 10;
    ASSERT_TRUE(waitWithoutEvents([&] { return m_meter.buffers() >= after; }));
    EXPECT_EQ(m_player->playState(), ItemPlayer::kPlaying); // until the end is handled
    // The halt comes while the end still waits; pumping afterwards must deliver nothing.
    m_player->halt();
    ASSERT_TRUE(pumpBuffers(m_meter, 10));
    EXPECT_TRUE(m_ends.empty());

    SCOPED_TRACE("a halt followed at once by a play");
    m_player->play();
    // The meter still holds the first play's frames, about one clip, so 1.2 clips means this play
    // is a fifth of the way in: at 1.0, 0.48 s in all, 0.08 s of this play.
    ASSERT_TRUE(pumpUntil([&] { return m_meter.soundingFrames() >= 1.2 * heard(kShort) * rate(); }));
    m_player->halt(); // fires the finished hook inside: that is no end of the new play
    // Counting from here, the last play alone must sound one whole clip and raise exactly one end.
    const std::int64_t before = m_meter.soundingFrames();
    m_player->play();
    ASSERT_TRUE(pumpUntilEnded());
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames() - before, heard(kShort), rate());
    EXPECT_EQ(m_ends, (Ends { { ItemPlayer::kPlaying, ItemPlayer::kStopped } }));
    m_ends.clear();

    SCOPED_TRACE("a clip that cannot be played");
    // A missing clip ends asynchronously; halting before the event loop runs drops that end as
    // well.
    m_player->setFileName(path("missing.mp3"));
    m_player->play();
    m_player->halt();
    ASSERT_TRUE(pumpBuffers(m_meter, 10));
    EXPECT_TRUE(m_ends.empty());
    EXPECT_EQ(m_player->playState(), ItemPlayer::kStopped);
}

TEST_P(SdlItemPlayerTest, LogsEveryCallWithTheFullPath)
{
    // A path with spaces and Chinese characters checks that each log line keeps the full path as
    // given.
    const std::string path = clip("tone-2s.mp3", "第二课 句子.mp3");
    LogRecorder log;
    m_player->setFileName(path);
    m_player->play();
    m_player->hold();
    m_player->play();
    m_player->halt();
    // Each of the five calls gives one line in call order, and both plays carry the speed.
    EXPECT_EQ(log.lines(),
        (std::vector<std::string> { "player.load " + path, playLine(path), "player.hold " + path, playLine(path), "player.halt " + path }));
}

// What only other speeds than 1.0 have.
class SdlItemPlayerSpeedTest : public ItemPlayerFixture { };

TEST_F(SdlItemPlayerSpeedTest, SpeedIsTakenWhenAPlayStartsFromStopped)
{
    start();
    const std::string path = clip("tone-400ms.mp3", "a.mp3");
    m_player->setFileName(path);
    m_player->setSpeed(0.5);
    // 0.4 s at 0.5 is 0.8 s.
    EXPECT_NEAR(m_player->duration(), 0.8, 0.02); // the speed in force, before any play
    m_player->play();
    ASSERT_TRUE(pumpUntil([&] { return m_meter.soundingFrames() >= 0.2 * rate(); }));

    // The clip sounding goes on at its speed, also after a hold.
    m_player->setSpeed(1.5);
    EXPECT_EQ(m_player->speed(), 1.5);
    // speed() reports the new value at once, while the length stays that of the clip already
    // sounding.
    EXPECT_NEAR(m_player->duration(), 0.8, 0.02);
    m_player->hold();
    m_player->play();
    ASSERT_TRUE(pumpUntilEnded());
    // The meter started with this test, so the whole count is the first play at 0.5, 0.8 s with
    // the hold and resume included.
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames(), 0.8, rate());

    // The next play takes the new speed.
    EXPECT_NEAR(m_player->duration(), kShort / 1.5, 0.02);
    // Counting from here isolates the second play: 0.4 / 1.5 ≈ 0.27 s.
    const std::int64_t before = m_meter.soundingFrames();
    m_player->play();
    ASSERT_TRUE(pumpUntilEnded(2));
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames() - before, kShort / 1.5, rate());
    // Over both plays the output reads 660 Hz within 1 %: a changed speed changes the length, not
    // the pitch.
    EXPECT_NEAR(output().hertz, 660, 6.6);
}

TEST_F(SdlItemPlayerSpeedTest, SpeedIsRoundedToItsStepAndKeptInRange)
{
    start();
    const struct {
        double asked;
        double kept;
    } cases[] = { { 0.84, 0.8 }, { 0.86, 0.9 }, { 1.0, 1.0 }, { 0.2, 0.5 }, { 1.46, 1.5 }, { 3.0, 1.5 }, { -1.0, 0.5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        m_player->setSpeed(c.asked);
        EXPECT_DOUBLE_EQ(m_player->speed(), c.kept);
    }
}

TEST_F(SdlItemPlayerSpeedTest, PreparedClipIsStretchedAheadAndPlaysFromIt)
{
    start();
    const std::string path = clip("tone-2s.mp3", "a.mp3");
    m_player->setSpeed(0.7);
    // prepare works ahead of any load; isPrepared is polled through the event loop until the
    // stretched clip for this path and speed is ready.
    m_player->prepare(path);
    ASSERT_TRUE(pumpUntil([&] { return m_player->isPrepared(path); }));
    // Another speed prepares the last hint again.
    m_player->setSpeed(1.3);
    // A speed change drops what was prepared at once and prepares the same path again at 1.3.
    EXPECT_FALSE(m_player->isPrepared(path));
    ASSERT_TRUE(pumpUntil([&] { return m_player->isPrepared(path); }));

    LogRecorder log;
    m_player->setFileName(path);
    m_player->play();
    ASSERT_TRUE(pumpUntilEnded());
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames(), kLong / 1.3, rate());
    // One play line, at 1.3, and 2 / 1.3 ≈ 1.54 s sounded.
    EXPECT_THAT(log.linesOf("player.play"), testing::ElementsAre("player.play " + path + " (speed 1.3)"));
}

TEST_F(SdlItemPlayerSpeedTest, ClipThatCannotBeStretchedPlaysAtNormalSpeed)
{
    platform::SdlAudio::Options options;
    // A limit of 1.5 s on what may be stretched makes the 2 s clip too long, so it cannot be
    // stretched to 0.5.
    options.maxStretchSeconds = 1.5;
    start(options);
    const std::string path = clip("tone-2s.mp3", "long.mp3");
    m_player->setSpeed(0.5);
    LogRecorder log;
    m_player->setFileName(path);
    m_player->play();
    // After the play the length reads the clip's own 2 s, not the 4 s that 0.5 would give.
    EXPECT_NEAR(m_player->duration(), kLong, 0.05);
    ASSERT_TRUE(pumpUntilEnded());

    EXPECT_EQ(m_ends, (Ends { { ItemPlayer::kPlaying, ItemPlayer::kStopped } }));
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames(), kLong, rate());
    // The stretch failure is logged between load and play, naming the clip's length, and the play
    // line has no speed since the clip sounds at 1.0.
    EXPECT_THAT(log.lines(),
        testing::ElementsAre("player.load " + path, testing::MatchesRegex("player\\.stretch .*long\\.mp3: failed: .*lasts 2\\.0 s.*"),
            "player.play " + path, "player.end " + path));
    // Known from then on: the duration reads the clip's own length before the next play.
    EXPECT_NEAR(m_player->duration(), kLong, 0.05);
}

} // namespace
