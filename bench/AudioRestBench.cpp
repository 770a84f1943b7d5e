// SPDX-License-Identifier: GPL-3.0-or-later
// audio_rest_bench [ROUNDS]: the first sound after the output has rested (closed), on a real
// sound server and on SDL's disk driver. The bench starts PulseAudio itself, as root is
// allowed to, with a null sink and a private runtime folder, and measures through SDL's
// pulseaudio driver; then the same on the disk driver (real time, output to /dev/null).
//
// For each driver, ROUNDS times (default 9), with the program's rest time (the event loop runs
// until the output has closed by itself, 3 to 4 s after the last sound): after 1 to 2 s of
// rest the window's sequence for a click on a play button runs (load the clip, start, hold,
// start) and the time to the first non-silent sample leaving the mixer is taken; the same for
// an effect sound, and for a play that comes just as the output has begun to close (it waits
// for the close). For comparison, the same play with the output open. Target: median under
// 50 ms.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/FirstSound.h"
#include "bench/SoundServer.h"
#include "platform/Runtime.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/SdlEffectPlayer.h"
#include "platform/audio/SdlItemPlayer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const std::string kClip = std::string(AUDIO_FIXTURES_DIR) + "/tone-2s.mp3";

// What reaches the null sink, read back from its monitor source by parec (5 ms of latency
// asked for): notes when the first sound arrives after arm(), so the server's own start-up
// after an opening shows, beside what our mixer does.
class SinkMonitor : public bench::FirstSoundWatch {
public:
    SinkMonitor()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args
            = { "parec", "--latency-msec=5", "-d", "null.monitor", "--raw", "--format=s16le", "--rate=44100", "--channels=2" };
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "parec", &actions, nullptr, argv.data(), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_fd = fds[0];
        if (m_pid > 0)
            m_reader = std::thread([this] { read(); });
    }
    ~SinkMonitor()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_reader.joinable())
            m_reader.join();
        if (m_fd >= 0)
            close(m_fd);
    }
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    bool isRunning() const { return m_pid > 0; }

private:
    void read()
    {
        std::int16_t buffer[256];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return;
            hear(buffer, static_cast<std::size_t>(got) / 2);
        }
    }

    pid_t m_pid = 0;
    int m_fd = -1;
    std::thread m_reader;
};

using bench::FirstSound;

struct Figures {
    std::vector<double> ms;
    int silent = 0;
    void add(double v)
    {
        if (v < 0)
            ++silent;
        else
            ms.push_back(v);
    }
    void print(const char* what, bool target = true) const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        if (s.empty()) {
            std::printf("  %-46s no sound at all\n", what);
            return;
        }
        const double median = s[s.size() / 2];
        std::printf("  %-46s median %6.1f  min %6.1f  max %6.1f ms  (%zu%s)", what, median, s.front(), s.back(), s.size(),
            silent ? ", some silent" : "");
        if (target)
            std::printf("  target < 50 ms: %s", median < 50 && silent == 0 ? "met" : "MISSED");
        std::printf("\n");
    }
};

void measure(const std::string& label, int rounds, const std::string& effect, SinkMonitor* sink = nullptr)
{
    platform::SdlAudio audio; // the program's options: the output rests after 3 s of quiet
    FirstSound first;
    first.attach(audio);
    auto player = audio.createItemPlayer();
    auto effects = audio.createEffectPlayer();
    player->setPlayCount(1);
    std::printf("%s (%d Hz, %d channels):\n", label.c_str(), audio.outputFrequency(), audio.outputChannels());
    if (!audio.hasSound()) {
        std::printf("  no output device: nothing measured\n");
        return;
    }
    std::mt19937 random(11);
    // Runs the event loop, as the program does, until the output has rested by itself.
    auto awaitRest = [&] {
        const auto begun = Clock::now();
        while (audio.isOutputOpen() && Clock::now() - begun < std::chrono::seconds(10))
            platform::Runtime::processEvents(20);
        return std::chrono::duration<double>(Clock::now() - begun).count();
    };
    auto pause = [&] { std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(1000, 2000)(random))); };
    auto click = [&] {
        player->setFileName(kClip);
        player->play();
        player->hold();
        player->play();
    };
    // Leaving the mixer and, with a monitor, reaching the sink: one figure each.
    Figures open[2], rested[2], effect0[2], racing[2];
    auto timed = [&](Figures* figures, const std::function<void()>& start) {
        first.arm();
        if (sink)
            sink->arm();
        const auto begun = Clock::now();
        start();
        figures[0].add(first.wait(begun));
        if (sink)
            figures[1].add(sink->wait(begun));
    };
    std::vector<double> quiet;
    const int openingsBefore = audio.outputOpenings();
    for (int i = 0; i < rounds; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 150)(random)));
        timed(open, click);
        player->halt();

        quiet.push_back(awaitRest());
        pause();
        timed(rested, click);
        player->halt();

        quiet.push_back(awaitRest());
        pause();
        timed(effect0, [&] { effects->play(effect); });

        quiet.push_back(awaitRest()); // the close has just begun on its worker
        timed(racing, click);
        player->halt();
    }
    std::printf(" leaving the mixer:\n");
    open[0].print("play, output open");
    rested[0].print("play after a rest (output closed)");
    effect0[0].print("effect after a rest (output closed)");
    racing[0].print("play just after the output began to close");
    if (sink) {
        std::printf(" reaching the null sink (its monitor, read with 5 ms of latency; the server's own start-up included):\n");
        open[1].print("play, output open", false);
        rested[1].print("play after a rest (output closed)", false);
        effect0[1].print("effect after a rest (output closed)", false);
        racing[1].print("play just after the output began to close", false);
    }
    std::sort(quiet.begin(), quiet.end());
    std::printf("  each rest came %.1f to %.1f s into the wait for it; the output opened %d times in %d rounds\n", quiet.front(),
        quiet.back(), audio.outputOpenings() - openingsBefore, rounds);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    platform::Runtime::preferHeadless();
    platform::Runtime runtime(argc, argv);

    char pattern[] = "/tmp/audio_rest_effect.XXXXXX";
    const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    const std::string effect = dir + "/click.wav";
    {
        // 0.1 s of 880 Hz, 16-bit stereo at 44.1 kHz.
        const int frames = 4410;
        std::string data;
        for (int i = 0; i < frames; ++i) {
            const auto s = static_cast<std::int16_t>(9000 * std::sin(2 * M_PI * 880 * i / 44100.0));
            for (int c = 0; c < 2; ++c) {
                data += static_cast<char>(s & 0xFF);
                data += static_cast<char>((s >> 8) & 0xFF);
            }
        }
        auto le = [](std::uint32_t v, int n) {
            std::string out;
            for (int i = 0; i < n; ++i)
                out += static_cast<char>((v >> (8 * i)) & 0xFF);
            return out;
        };
        std::ofstream(effect, std::ios::binary)
            << "RIFF" << le(36 + data.size(), 4) << "WAVEfmt " << le(16, 4) << le(1, 2) << le(2, 2) << le(44100, 4) << le(44100 * 4, 4)
            << le(4, 2) << le(16, 2) << "data" << le(data.size(), 4) << data;
    }

    {
        bench::SoundServer server;
        if (server.address().empty()) {
            std::printf("PulseAudio did not start (is the pulseaudio package installed?): the real sound server is not measured\n");
        } else {
            ::setenv("PULSE_SERVER", server.address().c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
            SinkMonitor monitor;
            measure("PulseAudio, null sink", rounds, effect, monitor.isRunning() ? &monitor : nullptr);
            ::unsetenv("PULSE_SERVER");
        }
    }
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    measure("disk driver, real time", rounds, effect);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
