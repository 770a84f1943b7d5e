// SPDX-License-Identifier: GPL-3.0-or-later
// audio_stretch_bench [ROUNDS]: the item player at speeds other than 1.0, on SDL's disk driver
// in real time (output to /dev/null), with each of Rubber Band's engines:
//  - click to first sound: the window's sequence for a play button (load, start, hold, start)
//    to the first non-silent sample leaving the mixer, at 0.5 and 1.3 for clips of 2 and
//    10 s; "cold" with nothing stretched ahead (a fresh copy of the clip each round, so the
//    stretch begins on the click), "prepared" with the hint given and its stretch done
//    before the click. Median of ROUNDS (default 9); target under 50 ms.
//  - CPU while a stretched clip plays: the process's CPU time from a cold click to the clip's
//    end, over the time it played, in per cent of one core (the stretch of the whole clip
//    and the mixing); target under 10 %.
//  - the work of a whole stretch: CPU seconds per second of clip, from a hint to its end.
// The clips are Japanese speech made at run time: espeak-ng, then sox (44.1 kHz mono, its
// leading silence cut so that the first sound is the clip's start, cut or repeated to length)
// and lame (64 kbit/s MP3), as the course's clips are made.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "bench/FirstSound.h"
#include "platform/Runtime.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/SdlItemPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const char* const kSentence = "きょうはとてもいいてんきですね。わたしはまいにちにほんごをべんきょうしています。";

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

using bench::FirstSound;

struct Bench {
    std::string dir;
    int rounds;
    int copies = 0;

    // A fresh copy of CLIP: a file the stretcher has not seen.
    std::string freshCopy(const std::string& clip)
    {
        const std::string to = dir + "/copy" + std::to_string(++copies) + ".mp3";
        fs::copy_file(clip, to, fs::copy_options::overwrite_existing);
        return to;
    }

    void clickToSound(platform::SdlItemPlayer& player, FirstSound& first, const std::string& clip, double speed, bool prepared)
    {
        player.setSpeed(speed);
        std::vector<double> ms;
        int silent = 0;
        for (int i = 0; i < rounds; ++i) {
            const std::string path = freshCopy(clip);
            if (prepared) {
                player.prepare(path);
                const auto deadline = Clock::now() + std::chrono::seconds(30);
                while (!player.isPrepared(path) && Clock::now() < deadline)
                    platform::Runtime::processEvents(5);
            }
            platform::Runtime::processEvents(20 + 7 * i); // clicks at varied moments of the mixer's period
            first.arm();
            const auto begun = Clock::now();
            player.setFileName(path);
            player.play();
            player.hold();
            player.play();
            const double v = first.wait(begun);
            player.halt();
            if (v < 0)
                ++silent;
            else
                ms.push_back(v);
        }
        std::sort(ms.begin(), ms.end());
        if (ms.empty()) {
            std::printf("    no sound\n");
            return;
        }
        const double median = ms[ms.size() / 2];
        std::printf("    %-8s median %6.1f  min %6.1f  max %6.1f ms%s  target < 50 ms: %s\n", prepared ? "prepared" : "cold", median,
            ms.front(), ms.back(), silent ? " (some silent)" : "", median < 50 && silent == 0 ? "met" : "MISSED");
    }

    void cpuWhilePlaying(platform::SdlItemPlayer& player, const std::string& clip, double speed)
    {
        player.setSpeed(speed);
        const std::string path = freshCopy(clip);
        platform::Runtime::processEvents(200);
        const double cpu0 = cpuSeconds();
        const auto begun = Clock::now();
        player.setFileName(path);
        player.play();
        while (player.playState() != platform::ItemPlayer::kStopped && Clock::now() - begun < std::chrono::seconds(60))
            platform::Runtime::processEvents(50);
        const double wall = std::chrono::duration<double>(Clock::now() - begun).count();
        const double percent = 100 * (cpuSeconds() - cpu0) / wall;
        std::printf(
            "    CPU while it played (%.1f s): %5.2f %% of a core   target < 10 %%: %s\n", wall, percent, percent < 10 ? "met" : "MISSED");
    }

    void wholeStretch(platform::SdlItemPlayer& player, const std::string& clip, double seconds, double speed)
    {
        player.setSpeed(speed);
        const std::string path = freshCopy(clip);
        platform::Runtime::processEvents(100);
        const double cpu0 = cpuSeconds();
        const auto begun = Clock::now();
        player.prepare(path);
        while (!player.isPrepared(path) && Clock::now() - begun < std::chrono::seconds(60))
            platform::Runtime::processEvents(2);
        const double wall = std::chrono::duration<double>(Clock::now() - begun).count();
        std::printf(
            "    whole stretch ahead: %6.1f ms (%.0f ms of CPU per second of clip)\n", wall * 1000, 1000 * (cpuSeconds() - cpu0) / seconds);
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    platform::Runtime::preferHeadless();
    platform::Runtime runtime(argc, argv);

    char pattern[] = "/tmp/audio_stretch_bench.XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    Bench bench { pattern, argc > 1 ? std::max(1, std::atoi(argv[1])) : 9 };
    const std::string& d = bench.dir;
    const std::string clip2 = d + "/speech-2s.mp3";
    const std::string clip10 = d + "/speech-10s.mp3";
    const bool made = run("espeak-ng -v ja -w " + d + "/s.wav '" + kSentence + "'")
        && run("sox " + d + "/s.wav -r 44100 -c 1 " + d + "/s44.wav silence 1 0.005 -40d")
        && run("sox " + d + "/s44.wav " + d + "/s44.wav " + d + "/s44.wav " + d + "/long.wav trim 0 10")
        && run("sox " + d + "/s44.wav " + d + "/short.wav trim 0 2") && run("lame --quiet -b 64 " + d + "/short.wav " + clip2)
        && run("lame --quiet -b 64 " + d + "/long.wav " + clip10);
    if (!made) {
        std::printf("the clips could not be made (espeak-ng, sox and lame are needed)\n");
        return 1;
    }

    for (const auto engine : { platform::StretchEngine::Finer, platform::StretchEngine::Faster }) {
        platform::SdlAudio::Options options;
        options.stretchEngine = engine;
        platform::SdlAudio audio(options);
        FirstSound first;
        first.attach(audio);
        auto player = audio.createItemPlayer();
        player->setPlayCount(1);
        std::printf("%s engine (%s):\n", engine == platform::StretchEngine::Finer ? "finer (R3)" : "faster (R2)",
            audio.hasSound() ? "disk driver, real time" : "no output device");
        for (const double speed : { 0.5, 1.3 })
            for (const auto& [clip, seconds] : { std::pair { clip2, 2.0 }, std::pair { clip10, 10.0 } }) {
                std::printf("  speed %.1f, %2.0f s clip:\n", speed, seconds);
                bench.clickToSound(*player, first, clip, speed, false);
                bench.clickToSound(*player, first, clip, speed, true);
                bench.wholeStretch(*player, clip, seconds, speed);
                bench.cpuWhilePlaying(*player, clip, speed);
            }
    }
    std::error_code ec;
    fs::remove_all(bench.dir, ec);
    return 0;
}
