// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/SdlRecordingDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/audio/DiskAudio.h"

namespace {

using namespace audiotest;
using platform::Error;
using Mode = platform::RecordingDevice::Mode;

constexpr int kRate = 22050; // the recording file's format: mono, 16 bits
// At 22050 frames per second, mono and 2 bytes per sample, this is 44100 bytes per second; it
// turns take sizes into milliseconds.
constexpr int kBytesPerSecond = 44100;
constexpr int kInputFrames = 11025; // half a second of tone, then the driver gives silence

// SDL's capture threads in this process: SDL names each "SDLAudioC" and its device's number.
int captureThreads()
{
    int count = 0;
    // On Linux, /proc/self/task holds one folder for each thread of this process, and each
    // folder's comm file holds that thread's name.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        // The comparison yields a bool, so each thread whose name has the prefix adds exactly 1.
        count += name.rfind("SDLAudioC", 0) == 0;
    }
    return count;
}

// FRAMES frames of a tone that never comes near zero, so that every frame of it sounds.
std::vector<std::int16_t> raisedTone(int frames, int rate, int channels)
{
    std::vector<std::int16_t> samples = sine(frames, rate, channels, 440, 3000);
    for (std::int16_t& s : samples)
        s = static_cast<std::int16_t>(s + 6000);
    return samples;
}

class SdlRecordingDeviceTest : public DiskAudioTest {
protected:
    void SetUp() override
    {
        DiskAudioTest::SetUp();
        // The disk driver reads this raw file as the microphone's input: half a second of tone,
        // mono, at kRate.
        m_input = rawBytes(sine(kInputFrames, kRate, 1, 300, 12000));
        writeFile(path("input.raw"), m_input);
        // This WAV holds only a header, and the device takes its recording format from it.
        writeFile(path("Recorder.wav"), wavBytes(kRate, 1, 16, ""));
    }
    // The recorder is released after each test.
    void TearDown() override { m_recorder.reset(); }

    platform::SdlRecordingDevice& start(int maxTakeMilliseconds = platform::SdlRecordingDevice::kDefaultMaxTakeMilliseconds)
    {
        // The second option bounds each take in milliseconds; the bound tests pass 300 and 200.
        startAudio(platform::SdlAudio::Options { 512, maxTakeMilliseconds });
        m_recorder = m_audio->createRecordingDevice();
        return *m_recorder;
    }

    // The lesson window's opening sequence.
    platform::Status open(const std::string& file, const std::string& deviceType = "WaveAudio")
    {
        m_recorder->setNotify(false);
        m_recorder->setWait(true);
        m_recorder->setShareable(false);
        m_recorder->setDeviceType(deviceType);
        // close is sent before open and must succeed even when nothing is open yet.
        EXPECT_TRUE(m_recorder->command("close").ok());
        m_recorder->setFileName(file);
        // The Status returned is open's; the earlier setters and close only prepare for it.
        return m_recorder->command("open");
    }

    std::string take() const
    {
        const auto bytes = m_recorder->takeSamples();
        return std::string(bytes.begin(), bytes.end());
    }

    // Runs the event loop until the recorder holds no capture device; then no capture thread
    // of SDL's is left either.
    void expectNoCaptureDevice()
    {
        // EXPECT, not ASSERT, so that a device still held is reported and the thread count below
        // is still checked.
        EXPECT_TRUE(pumpUntil([&] { return !m_recorder->holdsCaptureDevice(); }));
        EXPECT_EQ(captureThreads(), 0);
    }

    std::string m_input;
    std::unique_ptr<platform::SdlRecordingDevice> m_recorder;
};

TEST_F(SdlRecordingDeviceTest, TakeFromTheInputHasItsLengthAndPlaysBack)
{
    auto& recorder = start();
    ASSERT_TRUE(open(path("Recorder.wav")).ok());
    EXPECT_EQ(recorder.format().frequency, kRate);
    EXPECT_EQ(recorder.format().channels, 1);
    EXPECT_EQ(recorder.format().bits, 16);
    EXPECT_EQ(recorder.mode(), Mode::Stopped);
    EXPECT_EQ(recorder.length(), 0);

    ASSERT_TRUE(recorder.command("Prev").ok());
    ASSERT_TRUE(recorder.command("Record").ok());
    EXPECT_EQ(recorder.mode(), Mode::Recording);
    // 700 ms is longer than the 500 ms input, so the take goes on into the silence the driver
    // gives after it.
    ASSERT_TRUE(pumpUntil([&] { return recorder.length() >= 700; }));
    ASSERT_TRUE(recorder.command("Stop").ok());
    EXPECT_EQ(recorder.mode(), Mode::Stopped);

    // The take is the input, then the silence after it; its length says as much.
    const std::string samples = take();
    // Length is the byte count turned into milliseconds and truncated: 35280 bytes × 1000 / 44100
    // = 800 ms.
    EXPECT_EQ(recorder.length(), static_cast<int>(samples.size() * 1000 / kBytesPerSecond));
    EXPECT_EQ(recorder.position(), recorder.length());
    ASSERT_GE(samples.size(), m_input.size());
    EXPECT_TRUE(samples.compare(0, m_input.size(), m_input) == 0) << "the take does not begin with the input";
    // Every byte after the input is zero, the driver's silence.
    EXPECT_EQ(samples.find_first_not_of('\0', m_input.size()), std::string::npos);
    EXPECT_FALSE(recorder.command("Save").ok()); // unknown: fails and changes nothing
    // The failed command left the length as it was.
    EXPECT_EQ(recorder.length(), static_cast<int>(samples.size() * 1000 / kBytesPerSecond));

    ASSERT_TRUE(recorder.command("Prev").ok());
    // Prev moves the position back to 0, so playback starts from the beginning.
    EXPECT_EQ(recorder.position(), 0);
    ASSERT_TRUE(recorder.command("Play").ok());
    EXPECT_EQ(recorder.mode(), Mode::Playing);
    // Playback stops by itself at the end of the take, and the mode returns to Stopped without a
    // command.
    ASSERT_TRUE(pumpUntil([&] { return recorder.mode() == Mode::Stopped; }));
    EXPECT_EQ(recorder.position(), recorder.length());
    // What sounded is the half second of tone, at the mixer's rate.
    EXPECT_SOUNDED_SECONDS(m_meter.soundingFrames(), 0.5, m_audio->outputFrequency());
}

TEST_F(SdlRecordingDeviceTest, HoldsTheMicrophoneOnlyWhileATakeIsRecorded)
{
    auto& recorder = start();
    ASSERT_TRUE(open(path("Recorder.wav")).ok());
    // "open" found a microphone and let it go again.
    expectNoCaptureDevice();
    // Each way a take ends lets go of it; play-back does not open it.
    for (const char* end : { "Stop", "Prev", "close" }) {
        SCOPED_TRACE(end);
        ASSERT_TRUE(recorder.command("Record").ok());
        EXPECT_TRUE(recorder.holdsCaptureDevice());
        // Waiting for 100 ms of take gives the capture thread time to start and name itself before
        // the count below.
        ASSERT_TRUE(pumpUntil([&] { return recorder.length() >= 100; }));
        EXPECT_EQ(captureThreads(), 1); // named by itself once it runs
        ASSERT_TRUE(recorder.command(end).ok());
        expectNoCaptureDevice();
        // After close the device is NotOpen, so playback is not tried.
        if (recorder.mode() == Mode::NotOpen)
            break;
        ASSERT_TRUE(recorder.command("Prev").ok());
        ASSERT_TRUE(recorder.command("Play").ok());
        EXPECT_EQ(recorder.mode(), Mode::Playing);
        EXPECT_FALSE(recorder.holdsCaptureDevice());
        ASSERT_TRUE(recorder.command("Stop").ok());
    }
}

TEST_F(SdlRecordingDeviceTest, BoundStopsTheTakeAsStopWould)
{
    // Each take in this test is bounded to 300 ms.
    auto& recorder = start(300);
    ASSERT_TRUE(open(path("Recorder.wav")).ok());
    LogRecorder log;
    // The microphone is opened for each take, and the driver then reads its input from the
    // start: another input for the second take shows that it was recorded anew.
    const struct {
        const char* name;
        std::string input;
    } rounds[] = {
        { "first take", m_input },
        { "a new take from the start replaces it", rawBytes(sine(kInputFrames, kRate, 1, 500, 9000)) },
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.name);
        // The input file is rewritten before each take; a second take equal to the new input shows
        // the microphone was opened anew.
        writeFile(path("input.raw"), round.input);
        ASSERT_TRUE(recorder.command("Prev").ok());
        ASSERT_TRUE(recorder.command("Record").ok());
        // No Stop is sent; the bound alone ends the take and sets the mode to Stopped.
        ASSERT_TRUE(pumpUntil([&] { return recorder.mode() == Mode::Stopped; }));
        EXPECT_EQ(recorder.length(), 300);
        EXPECT_EQ(recorder.position(), 300);
        // 300 ms is 300 × 44100 / 1000 = 13230 bytes of the input.
        EXPECT_TRUE(take() == round.input.substr(0, 300u * kBytesPerSecond / 1000)) << "the take is not the input's first 300 ms";
        expectNoCaptureDevice(); // the bound lets go of the microphone as "Stop" does
        // Stop on a device the bound has already stopped still succeeds and keeps the length.
        ASSERT_TRUE(recorder.command("Stop").ok());
        EXPECT_EQ(recorder.length(), 300);
    }
    // The bound's stop is not logged as a command, so each round logs only the three commands that
    // were sent.
    EXPECT_EQ(log.linesOf("record.command"),
        (std::vector<std::string> { "record.command Prev: ok", "record.command Record: ok", "record.command Stop: ok",
            "record.command Prev: ok", "record.command Record: ok", "record.command Stop: ok" }));
    // The bound logs one line for each take it ended.
    EXPECT_EQ(log.linesOf("record.bound").size(), 2u);
}

TEST_F(SdlRecordingDeviceTest, RecordsInTheFormatOfTheFile)
{
    const struct {
        int rate, channels, bits;
        // The byte count is rate × channels × bits / 8 × 0.2: 22050 × 1 × 2 × 0.2 = 8820, 8000 × 1
        // × 1 × 0.2 = 1600 and 44100 × 2 × 2 × 0.2 = 35280.
        std::size_t bytesIn200ms;
    } cases[] = {
        { 22050, 1, 16, 8820 },
        { 8000, 1, 8, 1600 },
        { 44100, 2, 16, 35280 },
    };
    auto& recorder = start(200);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " + std::to_string(c.bits) + " bits");
        writeFile(path("Recorder.wav"), wavBytes(c.rate, c.channels, c.bits, ""));
        // Each file is reopened through open(), which closes the device first, so the format
        // follows the newly written header.
        ASSERT_TRUE(open(path("Recorder.wav")).ok());
        EXPECT_EQ(recorder.format().frequency, c.rate);
        EXPECT_EQ(recorder.format().channels, c.channels);
        EXPECT_EQ(recorder.format().bits, c.bits);
        ASSERT_TRUE(recorder.command("Record").ok());
        ASSERT_TRUE(pumpUntil([&] { return recorder.mode() == Mode::Stopped; }));
        EXPECT_EQ(recorder.takeSamples().size(), c.bytesIn200ms);
        EXPECT_EQ(recorder.length(), 200);
        // Read back as 16-bit samples whatever the recording format.
        const platform::TakeSamples samples = recorder.take();
        EXPECT_EQ(samples.rate, c.rate);
        EXPECT_EQ(samples.channels, c.channels);
        // Samples read back as 16 bits number bytes × 8 / bits: 1600 bytes of 8-bit samples give
        // 1600 samples, and 8820 bytes of 16-bit samples give 4410.
        EXPECT_EQ(samples.samples.size(), c.bytesIn200ms * 8 / c.bits);
    }
}

TEST_F(SdlRecordingDeviceTest, KeptTakePlaysAsATakeJustRecorded)
{
    auto& recorder = start();
    ASSERT_TRUE(open(path("Recorder.wav")).ok());
    ASSERT_TRUE(recorder.command("Record").ok());
    ASSERT_TRUE(pumpUntil([&] { return recorder.length() >= 600; }));
    ASSERT_TRUE(recorder.command("Stop").ok());
    const platform::TakeSamples recorded = recorder.take();
    EXPECT_EQ(recorded.rate, kRate);
    EXPECT_EQ(recorded.channels, 1);
    // In the recording format, take() holds the same bytes as takeSamples().
    EXPECT_EQ(rawBytes(recorded.samples), take());

    // A take in the recording format comes back as it went in.
    const platform::TakeSamples same { sine(4410, kRate, 1, 500, 9000), kRate, 1 };
    ASSERT_TRUE(recorder.loadTake(same).ok());
    EXPECT_TRUE(recorder.take() == same);
    EXPECT_EQ(recorder.length(), 200);

    // One in another layout is converted: a quarter second of 44.1 kHz stereo, 5513 frames
    // at the recording rate.
    LogRecorder log;
    // 11025 frames at 44100 Hz is 250 ms; at the recording rate that is 5512.5 frames, rounded to
    // 5513, and mixed down to mono.
    ASSERT_TRUE(recorder.loadTake({ raisedTone(11025, 44100, 2), 44100, 2 }).ok());
    EXPECT_EQ(recorder.mode(), Mode::Stopped);
    EXPECT_EQ(recorder.position(), 0);
    // 5513 × 1000 / 22050 = 250.02, which truncates to 250.
    EXPECT_EQ(recorder.length(), 250);
    EXPECT_EQ(recorder.take().channels, 1);
    EXPECT_EQ(recorder.take().frames(), 5513);
    ASSERT_TRUE(recorder.command("Play").ok());
    EXPECT_EQ(recorder.mode(), Mode::Playing);
    ASSERT_TRUE(pumpUntil([&] { return recorder.mode() == Mode::Stopped; }));
    EXPECT_EQ(recorder.position(), recorder.length());
    // Every frame of the take sounded, to the last one, at the mixer's rate.
    const int rate = m_audio->outputFrequency();
    // The take's 5513 frames are scaled to the mixer's rate and rounded by adding kRate / 2 before
    // dividing; at 44100 Hz this gives (5513 × 44100 + 11025) / 22050 = 11026.
    EXPECT_EQ(m_meter.soundingFrames(), (std::int64_t { 5513 } * rate + kRate / 2) / kRate);

    // Recording goes over it as over any take.
    ASSERT_TRUE(recorder.command("Prev").ok());
    ASSERT_TRUE(recorder.command("Record").ok());
    ASSERT_TRUE(pumpUntil([&] { return recorder.length() >= 300; }));
    ASSERT_TRUE(recorder.command("Stop").ok());
    // The log starts with the load line, which gives the take's length, rate and channel count,
    // followed by one line for each command.
    EXPECT_EQ(log.lines(),
        (std::vector<std::string> { "record.load 250 ms (44100 Hz, 2 channels): ok", "record.command Play: ok", "record.command Prev: ok",
            "record.command Record: ok", "record.command Stop: ok" }));
}

TEST_F(SdlRecordingDeviceTest, KeptTakeIsRefusedByAClosedDeviceOrWithoutSamples)
{
    auto& recorder = start();
    LogRecorder log;
    const platform::TakeSamples kept { sine(2205, kRate, 1, 500, 9000), kRate, 1 };
    // Loading into a device that is not open fails with DeviceUnavailable, and the take stays
    // empty.
    const platform::Status closed = recorder.loadTake(kept);
    ASSERT_FALSE(closed.ok());
    EXPECT_EQ(closed.error().code, Error::Code::DeviceUnavailable);
    EXPECT_EQ(recorder.mode(), Mode::NotOpen);
    EXPECT_TRUE(recorder.take().samples.empty());

    ASSERT_TRUE(open(path("Recorder.wav")).ok());
    ASSERT_TRUE(recorder.loadTake(kept).ok());
    // The first bad take has no samples; the second has three samples for two channels, which is
    // not a whole number of frames.
    for (const platform::TakeSamples& bad : { platform::TakeSamples { {}, kRate, 1 }, platform::TakeSamples { { 1, 2, 3 }, kRate, 2 } }) {
        const platform::Status refused = recorder.loadTake(bad);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().code, Error::Code::BadFormat);
        // A refused take leaves the last accepted take in place.
        EXPECT_TRUE(recorder.take() == kept) << "a refused take changed the device";
    }
    EXPECT_THAT(log.linesOf("record.load"),
        testing::ElementsAre("record.load 100 ms (22050 Hz, 1 channel): failed: the recording device is not open",
            "record.load 100 ms (22050 Hz, 1 channel): ok", "record.load 0 ms (22050 Hz, 1 channel): failed: the take holds no samples",
            testing::StartsWith("record.load 0 ms (22050 Hz, 2 channels): failed: the take has a format")));
}

TEST_F(SdlRecordingDeviceTest, OpenFailsClearlyAndLaterCommandsFailHarmlessly)
{
    const std::string good = wavBytes(kRate, 1, 16, "");
    // Eight arbitrary bytes followed by 200 filler bytes make a file that has no WAV header.
    writeFile(path("random.wav"), std::string("\x13\x57\x9b\xdf\x02\x46\x8a\xce", 8) + std::string(200, '\x5a'));
    // The first 20 bytes of a valid header make a header cut short.
    writeFile(path("short.wav"), good.substr(0, 20));
    writeFile(path("good.wav"), good);
    std::filesystem::create_directory(path("folder.wav"));
    // The disk driver's microphone is its input file: without one, no microphone can be opened.
    const std::string input = path("input.raw");
    const std::string noInput = path("no input.raw");
    const struct {
        const char* name;
        std::string file;
        std::string deviceType;
        std::string microphone;
        Error::Code code;
        std::string said; // in the message
    } cases[] = {
        { "missing file", path("Recorder missing.wav"), "WaveAudio", input, Error::Code::NotFound, path("Recorder missing.wav") },
        { "random bytes", path("random.wav"), "WaveAudio", input, Error::Code::BadFormat, path("random.wav") },
        { "header cut short", path("short.wav"), "WaveAudio", input, Error::Code::BadFormat, path("short.wav") },
        { "a folder", path("folder.wav"), "WaveAudio", input, Error::Code::Unreadable, path("folder.wav") },
        { "another device type", path("good.wav"), "Sequencer", input, Error::Code::Unsupported, "Sequencer" },
        { "no microphone", path("good.wav"), "WaveAudio", noInput, Error::Code::DeviceUnavailable, "no microphone can be opened: " },
    };
    auto& recorder = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SDL_DISKAUDIOFILEIN names the disk driver's input file; noInput names a file that is
        // never written.
        m_env.set("SDL_DISKAUDIOFILEIN", c.microphone);
        LogRecorder log;
        const platform::Status opened = open(c.file, c.deviceType);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.error().code, c.code);
        EXPECT_THAT(opened.error().message, testing::HasSubstr(c.said));
        EXPECT_EQ(recorder.mode(), Mode::NotOpen);
        EXPECT_FALSE(recorder.holdsCaptureDevice());
        // After a failed open, every command fails with DeviceUnavailable and leaves the mode,
        // length and position as they were.
        for (const char* command : { "Prev", "Record", "Stop", "Play" }) {
            SCOPED_TRACE(command);
            const platform::Status done = recorder.command(command);
            ASSERT_FALSE(done.ok());
            EXPECT_EQ(done.error().code, Error::Code::DeviceUnavailable);
            EXPECT_EQ(recorder.mode(), Mode::NotOpen);
            EXPECT_EQ(recorder.length(), 0);
            EXPECT_EQ(recorder.position(), 0);
        }
        // close succeeds even on a device that never opened.
        EXPECT_TRUE(recorder.command("close").ok());
        // The log shows, in order: the close from open()'s sequence, the failed open with its
        // message, the four failed commands, and the final close.
        EXPECT_THAT(log.linesOf("record.command"),
            testing::ElementsAre("record.command close: ok", "record.command open " + c.file + ": failed: " + opened.error().message,
                testing::StartsWith("record.command Prev: failed: "), testing::StartsWith("record.command Record: failed: "),
                testing::StartsWith("record.command Stop: failed: "), testing::StartsWith("record.command Play: failed: "),
                "record.command close: ok"));
    }
}

} // namespace
