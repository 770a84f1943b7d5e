// SPDX-License-Identifier: GPL-3.0-or-later
// stretch_quality_bench: what the item player's speeds do to the sound, through the real
// player (SDL's disk driver; every clip stretched ahead, so nothing waits on the stretch), with
// each of Rubber Band's engines. What leaves the mixer is kept (first channel) and measured:
//  - a 440 Hz tone of 2 s (tests/fixtures/audio/tone-2s.mp3) at 0.5: its pitch stays 440 Hz
//    within 1 % and it lasts twice as long within 2 %;
//  - a Japanese sentence spoken by espeak-ng (made at run time, then sox and lame as the
//    course's clips are) at 0.5, 0.7 and 1.3: its median pitch over the voiced frames stays
//    within 3 % of its median pitch at 1.0.
// Pitch is aubio's "yin" (2048-sample window, 512 hop), frames with a confidence of 0.8 or more
// between 60 and 600 Hz; a sound lasts from its first to its last sample above -40 dBFS.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <aubio/aubio.h>

#include "platform/Runtime.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/SdlItemPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const std::string kTone = std::string(AUDIO_FIXTURES_DIR) + "/tone-2s.mp3";
const char* const kSentence = "きょうはとてもいいてんきですね。わたしはまいにちにほんごをべんきょうしています。";

struct Heard {
    double seconds = 0; // first to last sample above -40 dBFS
    double medianHz = 0;
    std::size_t voicedFrames = 0;
};

Heard measure(const std::vector<float>& samples, int rate)
{
    Heard heard;
    const float floor = 0.01f; // -40 dBFS
    const auto loud = [&](float s) { return std::fabs(s) > floor; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    if (first == samples.end())
        return heard;
    heard.seconds = static_cast<double>(samples.rend() - last - (first - samples.begin())) / rate;

    const uint_t window = 2048, hop = 512;
    aubio_pitch_t* pitch = new_aubio_pitch("yin", window, hop, static_cast<uint_t>(rate));
    aubio_pitch_set_unit(pitch, "Hz");
    aubio_pitch_set_silence(pitch, -40);
    fvec_t* in = new_fvec(hop);
    fvec_t* out = new_fvec(1);
    std::vector<double> hz;
    for (std::size_t at = 0; at + hop <= samples.size(); at += hop) {
        std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at), samples.begin() + static_cast<std::ptrdiff_t>(at + hop), in->data);
        aubio_pitch_do(pitch, in, out);
        const double f = out->data[0];
        if (aubio_pitch_get_confidence(pitch) >= 0.8 && f >= 60 && f <= 600)
            hz.push_back(f);
    }
    del_fvec(out);
    del_fvec(in);
    del_aubio_pitch(pitch);
    if (!hz.empty()) {
        std::nth_element(hz.begin(), hz.begin() + static_cast<std::ptrdiff_t>(hz.size() / 2), hz.end());
        heard.medianHz = hz[hz.size() / 2];
        heard.voicedFrames = hz.size();
    }
    return heard;
}

// Keeps the first channel of what leaves the mixer while armed.
class Capture {
public:
    void attach(platform::SdlAudio& audio)
    {
        const int channels = std::max(1, audio.outputChannels());
        audio.setOutputTap([this, channels](const std::int16_t* samples, std::size_t count) {
            if (!m_armed.load())
                return;
            std::lock_guard lock(m_mutex);
            for (std::size_t i = 0; i + static_cast<std::size_t>(channels) <= count; i += static_cast<std::size_t>(channels))
                m_samples.push_back(samples[i] / 32768.0f);
        });
    }
    void start()
    {
        std::lock_guard lock(m_mutex);
        m_samples.clear();
        m_armed = true;
    }
    std::vector<float> stop()
    {
        m_armed = false;
        std::lock_guard lock(m_mutex);
        return m_samples;
    }

private:
    std::atomic<bool> m_armed { false };
    std::mutex m_mutex;
    std::vector<float> m_samples;
};

// Plays PATH once at SPEED, stretched ahead, and measures what sounded.
Heard playAndMeasure(platform::SdlAudio& audio, platform::SdlItemPlayer& player, Capture& capture, const std::string& path, double speed)
{
    player.setSpeed(speed);
    player.prepare(path);
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!player.isPrepared(path) && Clock::now() < deadline)
        platform::Runtime::processEvents(5);
    player.setFileName(path);
    capture.start();
    player.play();
    while (player.playState() != platform::ItemPlayer::kStopped && Clock::now() < deadline)
        platform::Runtime::processEvents(5);
    platform::Runtime::processEvents(50); // the last buffers
    return measure(capture.stop(), audio.outputFrequency());
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/stretch_quality_bench.XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const std::string dir = pattern;
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "2", 1); // faster than real time: every clip is stretched ahead
    platform::Runtime::preferHeadless();
    platform::Runtime runtime(argc, argv);

    const std::string speech = dir + "/speech.mp3";
    const std::string make = "espeak-ng -v ja -w " + dir + "/s.wav '" + kSentence + "' && sox " + dir + "/s.wav -r 44100 -c 1 " + dir
        + "/s44.wav && lame --quiet -b 64 " + dir + "/s44.wav " + speech;
    if (std::system(make.c_str()) != 0) {
        std::printf("the sentence could not be made (espeak-ng, sox and lame are needed)\n");
        return 1;
    }

    for (const auto engine : { platform::StretchEngine::Finer, platform::StretchEngine::Faster }) {
        platform::SdlAudio::Options options;
        options.stretchEngine = engine;
        platform::SdlAudio audio(options);
        Capture capture;
        capture.attach(audio);
        auto player = audio.createItemPlayer();
        player->setPlayCount(1);
        std::printf("%s engine:\n", engine == platform::StretchEngine::Finer ? "finer (R3)" : "faster (R2)");

        const Heard tone = playAndMeasure(audio, *player, capture, kTone, 0.5);
        const double hzOff = 100 * (tone.medianHz / 440 - 1);
        const double lengthOff = 100 * (tone.seconds / 4.0 - 1);
        std::printf("  440 Hz tone, 2 s, at 0.5: %.2f Hz (%+.2f %%, target within 1 %%: %s), lasts %.3f s (%+.2f %% of 4 s, "
                    "target within 2 %%: %s)\n",
            tone.medianHz, hzOff, verdict(std::fabs(hzOff) <= 1), tone.seconds, lengthOff, verdict(std::fabs(lengthOff) <= 2));

        const Heard normal = playAndMeasure(audio, *player, capture, speech, 1.0);
        std::printf("  sentence at 1.0: median pitch %.1f Hz over %zu voiced frames, lasts %.2f s\n", normal.medianHz, normal.voicedFrames,
            normal.seconds);
        for (const double speed : { 0.5, 0.7, 1.3 }) {
            const Heard stretched = playAndMeasure(audio, *player, capture, speech, speed);
            const double off = normal.medianHz > 0 ? 100 * (stretched.medianHz / normal.medianHz - 1) : 100;
            std::printf("  sentence at %.1f: median pitch %.1f Hz (%+.2f %%, target within 3 %%: %s), lasts %.2f s (%.3f times as long; "
                        "expected %.3f)\n",
                speed, stretched.medianHz, off, verdict(std::fabs(off) <= 3), stretched.seconds, stretched.seconds / normal.seconds,
                1 / speed);
        }
    }
    aubio_cleanup();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
