// SPDX-License-Identifier: GPL-3.0-or-later
// record_start_bench [ROUNDS]: how soon a take starts now that the recorder opens the
// microphone only for the take, on a real sound server and on SDL's disk driver. The bench
// starts PulseAudio itself with a null sink and measures through SDL's pulseaudio driver, with
// two microphones: a null source (clocked by the server, as a sound card's input is) and the
// null sink's monitor (what the server records when it has no source of its own); then the
// same on the disk driver (real time, reading /dev/zero).
//
// For each, ROUNDS times (default 9): "open" (as on entering the repeat-read screen); the
// window's "Prev" and "Record" after the output has rested and 0.3 to 0.7 s more, the time
// from "Record" to the first sample in the take, and half a second later "Stop"; the same
// 0.2 s after an effect sounded (the output open); and every other round "Record" at once
// after "open", while the device "open" checked may still be closing (faster than a learner
// clicks: no target). Figures: the time each command holds the UI thread, from "Record" to the
// first captured sample (target: under 50 ms), and how long the microphone's close takes on
// its worker after "Stop".

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/SoundServer.h"
#include "platform/Runtime.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/SdlEffectPlayer.h"
#include "platform/record/SdlRecordingDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point begun)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
}

struct Figures {
    std::vector<double> ms;
    int missing = 0;
    void add(double v)
    {
        if (v < 0)
            ++missing;
        else
            ms.push_back(v);
    }
    // TARGET in ms, or 0 for none.
    void print(const char* what, double target = 0) const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        if (s.empty()) {
            std::printf("  %-52s none\n", what);
            return;
        }
        const double median = s[s.size() / 2];
        std::printf("  %-52s median %6.1f  min %6.1f  max %6.1f ms  (%zu%s)", what, median, s.front(), s.back(), s.size(),
            missing ? ", some never came" : "");
        if (target > 0)
            std::printf("  target < %.0f ms: %s", target, median < target && missing == 0 ? "met" : "MISSED");
        std::printf("\n");
    }
};

// Milliseconds from BEGUN until DONE holds, polled without the event loop; -1 after 3 s.
double timeUntil(Clock::time_point begun, const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (!done()) {
        if (Clock::now() > deadline)
            return -1;
        std::this_thread::yield();
    }
    return millisecondsSince(begun);
}

std::string littleEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A PCM WAV file of 16-bit samples: the header, then DATA.
void writeWav(const std::string& path, int rate, int channels, const std::string& data)
{
    const auto le = littleEndian;
    std::ofstream(path, std::ios::binary) << "RIFF" << le(static_cast<std::uint32_t>(36 + data.size()), 4) << "WAVEfmt " << le(16, 4)
                                          << le(1, 2) << le(channels, 2) << le(rate, 4) << le(rate * channels * 2, 4) << le(channels * 2, 2)
                                          << le(16, 2) << "data" << le(static_cast<std::uint32_t>(data.size()), 4) << data;
}

// 0.1 s of 880 Hz, mono at 44.1 kHz.
std::string clickSamples()
{
    std::string data;
    for (int i = 0; i < 4410; ++i)
        data += littleEndian(static_cast<std::uint16_t>(static_cast<std::int16_t>(9000 * std::sin(2 * M_PI * 880 * i / 44100.0))), 2);
    return data;
}

// TARGET: whether the first sample is held to 50 ms. Not for the null sink's monitor: a
// stream that begins on it while nothing plays to the sink gets its first samples up to 2 s
// later, from any client (parec too); while something plays, at once.
void measure(const std::string& label, int rounds, const std::string& recordingFile, const std::string& effect, bool target = true)
{
    platform::SdlAudio audio; // the program's options: the output rests after 3 s of quiet
    auto recorder = audio.createRecordingDevice();
    auto effects = audio.createEffectPlayer();
    std::printf("%s:\n", label.c_str());
    recorder->setDeviceType("WaveAudio");
    recorder->setFileName(recordingFile);
    std::mt19937 random(7);
    auto hasSamples = [&] { return !recorder->takeSamples().empty(); };
    auto closed = [&] { return !recorder->holdsCaptureDevice(); };
    Figures open, stop, closing;
    // A take of half a second: "Prev" and "Record" (timed), then "Stop" (timed).
    auto take = [&](Figures& record, Figures& first) {
        auto begun = Clock::now();
        (void)recorder->command("Prev");
        const bool recording = recorder->command("Record").ok();
        record.add(millisecondsSince(begun));
        first.add(recording ? timeUntil(begun, hasSamples) : -1);
        platform::Runtime::processEvents(500);
        begun = Clock::now();
        (void)recorder->command("Stop");
        stop.add(millisecondsSince(begun));
        closing.add(timeUntil(begun, closed));
    };

    Figures rested, firstRested, sounding, firstSounding, atOnce, firstAtOnce;
    for (int i = 0; i < rounds; ++i) {
        (void)recorder->command("close");
        const auto begun = Clock::now();
        const bool opened = recorder->command("open").ok();
        open.add(millisecondsSince(begun));
        if (!opened) {
            std::printf("  the recorder cannot open: nothing measured\n");
            return;
        }
        if (i % 2 == 1)
            take(atOnce, firstAtOnce); // a learner quick on the button
        for (int waited = 0; audio.isOutputOpen() && waited < 100; ++waited)
            platform::Runtime::processEvents(50);
        platform::Runtime::processEvents(std::uniform_int_distribution<int>(300, 700)(random));
        take(rested, firstRested);
        effects->play(effect);
        platform::Runtime::processEvents(200);
        take(sounding, firstSounding);
    }
    const double limit = target ? 50 : 0;
    open.print("\"open\" (checks the microphone), UI thread");
    rested.print("\"Prev\" and \"Record\", output rested, UI thread");
    firstRested.print("  from \"Record\" to the first captured sample", limit);
    sounding.print("the same 0.2 s after an effect (output open)");
    firstSounding.print("  from \"Record\" to the first captured sample", limit);
    atOnce.print("\"Record\" at once after \"open\", UI thread");
    firstAtOnce.print("  from \"Record\" to the first captured sample");
    stop.print("\"Stop\", UI thread");
    closing.print("the microphone's close after \"Stop\", on a worker");
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    platform::Runtime::preferHeadless();
    platform::Runtime runtime(argc, argv);

    char pattern[] = "/tmp/record_start_bench.XXXXXX";
    const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    const std::string recordingFile = dir + "/Recorder.wav";
    const std::string effect = dir + "/click.wav";
    writeWav(recordingFile, 22050, 1, ""); // the sample course's recording format
    writeWav(effect, 44100, 1, clickSamples());
    const struct {
        const char* label;
        std::vector<std::string> modules;
        bool target;
    } servers[] = {
        { "PulseAudio, null sink; microphone: a null source", { "module-null-source source_name=microphone" }, true },
        { "PulseAudio, null sink; microphone: the null sink's monitor (no target: a new stream waits up to 2 s while the sink is idle)", {},
            false },
    };
    for (const auto& server : servers) {
        bench::SoundServer sound(server.modules);
        if (sound.address().empty()) {
            std::printf("PulseAudio did not start (is the pulseaudio package installed?): the real sound server is not measured\n");
            break;
        }
        ::setenv("PULSE_SERVER", sound.address().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        measure(server.label, rounds, recordingFile, effect, server.target);
        ::unsetenv("PULSE_SERVER");
    }
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", "/dev/zero", 1);
    measure("disk driver, real time", rounds, recordingFile, effect);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
