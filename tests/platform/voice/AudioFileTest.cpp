// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice/AudioFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/voice/VoiceSignals.h"
#include "tests/support/TempFolder.h"

using platform::Error;
using platform::voice::MonoAudio;
using platform::voice::readAudioFile;
using testpaths::TempFolder;

TEST(AudioFile, ReadsWavAtItsOwnRateMixingChannelsDown)
{
    TempFolder dir;
    const struct {
        const char* name;
        int rate;
        int channels;
        std::vector<std::int16_t> samples;
        std::vector<float> expected;
    } cases[] = {
        { "mono 22050 Hz", 22050, 1, { 0, 16384, -16384, 32767 }, { 0.0f, 0.5f, -0.5f, 32767.0f / 32768 } },
        { "stereo 44100 Hz", 44100, 2, { 16384, 0, -16384, -16384, 8192, 24576 }, { 0.25f, -0.5f, 0.5f } },
        { "stereo 8000 Hz, no samples", 8000, 2, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".wav");
        voicesignals::writeWav(path, c.samples, c.rate, c.channels);
        const platform::Result<MonoAudio> audio = readAudioFile(path);
        // ASSERT_TRUE returns from the whole test body, so a failure here also skips every case
        // after it.
        ASSERT_TRUE(audio.ok()) << audio.error().message;
        EXPECT_EQ(audio.value().sampleRate, c.rate);
        EXPECT_EQ(audio.value().samples, c.expected);
    }
}

// Needs the lame encoder on the path: it turns a one-second 220 Hz tone at half of full scale into
// a mono 64 kbit/s MP3. The reader must then give back the rate, about one second of sound and a
// peak near 0.5.
TEST(AudioFile, ReadsMp3)
{
    TempFolder dir;
    const std::string wav = dir.file("tone.wav");
    voicesignals::writeWav(wav, voicesignals::pcm16(voicesignals::tone(220, 1.0, 22050)), 22050);
    const std::string mp3 = dir.file("拍子 1.mp3"); // a UTF-8 name with a space, as clip names may be
    // quoted() wraps each path in single quotes, so the space and the non-ASCII name reach the
    // shell as one argument each.
    ASSERT_EQ(std::system(("lame --quiet -m m -b 64 " + voicesignals::quoted(wav) + " " + voicesignals::quoted(mp3)).c_str()), 0);

    const platform::Result<MonoAudio> audio = readAudioFile(mp3);
    ASSERT_TRUE(audio.ok()) << audio.error().message;
    EXPECT_EQ(audio.value().sampleRate, 22050);
    // The encoder pads the start and the end by up to a few frames of 576 samples.
    EXPECT_NEAR(audio.value().seconds(), 1.0, 0.1);
    float loudest = 0.0f;
    for (float s : audio.value().samples)
        loudest = std::max(loudest, std::abs(s));
    EXPECT_NEAR(loudest, 0.5f, 0.05f);
}

// Each unreadable path must fail with its own error code. The message must hold the path inside
// double quotes and a phrase saying why.
TEST(AudioFile, NamesTheFileAndWhyWhenItCannotBeRead)
{
    TempFolder dir;
    const std::string garbage = dir.write("garbage.mp3", std::string(3000, '\x5a'));
    const std::string empty = dir.write("empty.wav", "");
    // A header that stops right after the fmt chunk's id, before its length, so the reader runs
    // out of bytes.
    const std::string cut = dir.write("cut.wav", "RIFF\x24\x00\x00\x00WAVEfmt ");
    std::filesystem::create_directories(dir.path() / "folder.wav");
    const struct {
        std::string path;
        Error::Code code;
        const char* why;
    } cases[] = {
        { dir.file("missing.wav"), Error::Code::NotFound, "does not exist" },
        { dir.file("folder.wav"), Error::Code::Unreadable, "is a folder" },
        { garbage, Error::Code::BadFormat, "not a sound file" },
        { empty, Error::Code::BadFormat, "not a sound file" },
        { cut, Error::Code::BadFormat, "not a sound file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::Result<MonoAudio> audio = readAudioFile(c.path);
        ASSERT_FALSE(audio.ok());
        EXPECT_EQ(audio.error().code, c.code);
        EXPECT_NE(audio.error().message.find("\"" + c.path + "\""), std::string::npos) << audio.error().message;
        EXPECT_NE(audio.error().message.find(c.why), std::string::npos) << audio.error().message;
    }
}
