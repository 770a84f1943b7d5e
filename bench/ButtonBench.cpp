// SPDX-License-Identifier: GPL-3.0-or-later
// button_bench: ButtonEx redraw times, and the CPU one hovered button costs.
//
//   button_bench [benchmark flags]     time per Redraw of a skinned menu button (98 × 31 skin,
//                                      no caption, as the lesson window's) and of a bordered
//                                      3-D button with picture and caption
//   button_bench --hover-seconds=N     runs the real event loop for N seconds idle, then with
//                                      the pointer resting over one button whose container
//                                      polls (Timer1 asks for every millisecond; the Qt timers
//                                      tick at most every 16 ms), then over one whose container
//                                      reports the pointer leaving, as the lesson window does;
//                                      prints the CPU time and the wakes of the thread

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/resource.h>
#include <memory>
#include <string>
#include <vector>

#include "controls/button/ButtonEx.h"
#include "platform/Runtime.h"
#include "platform/time/QtTimerFactory.h"
#include "platform/window/PropertyBag.h"
#include "tests/fakes/FakeSite.h"
#include "tests/fakes/ManualClock.h"

namespace {

using controls::ButtonEx;
using controls::ButtonState;
using platform::Argb;
using platform::Picture;
using platform::rgb;
using platform::Surface;

constexpr Argb kKey = rgb(0, 0, 255);

// A 98 × 31 skin: a plate of FILL with a word on it and key-coloured rounded corners.
Picture menuSkin(Argb fill)
{
    Surface s(98, 31, fill);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3 - y; ++x)
            for (const auto& [px, py] : { std::pair { x, y }, { 97 - x, y }, { x, 30 - y }, { 97 - x, 30 - y } })
                s.setPixel(px, py, kKey);
    s.drawText("日语跟读", { 25, 8 }, { "宋体", 10.5, 700, 134 }, rgb(255, 255, 255));
    return Picture::fromSurface(s);
}

platform::PropertyBag skinnedMenuButton()
{
    platform::PropertyBag bag;
    bag.set("Appearance", 2);
    bag.set("Caption", std::string());
    bag.set("MousePointer", 99);
    bag.set("MouseIcon", Picture::cursor(Surface(32, 32), { 6, 0 }));
    bag.set("SkinUp", menuSkin(rgb(120, 160, 210)));
    bag.set("SkinOver", menuSkin(rgb(240, 170, 70)));
    return bag;
}

platform::PropertyBag borderedButton()
{
    Surface play(16, 16, kKey);
    for (int y = 2; y < 14; ++y)
        play.fillRect({ 4, y, 1 + 2 * (y <= 7 ? y - 2 : 13 - y), 1 }, rgb(30, 150, 60));
    platform::PropertyBag bag;
    bag.set("Caption", std::string("&Play"));
    bag.set("Font", platform::FontInfo { "DejaVu Sans", 9.0, 400, 0 });
    bag.set("Picture", Picture::fromSurface(play));
    return bag;
}

void redrawLoop(benchmark::State& state, const platform::PropertyBag& bag, bool alternate)
{
    fakes::ManualClock clock; // never advanced: the button's timers never tick
    fakes::FakeSite site(clock);
    ButtonEx button;
    site.host(button, 98, 31);
    button.readProperties(bag);
    int i = 0;
    for (auto _ : state) {
        button.Redraw(alternate && (++i & 1) ? ButtonState::Over : ButtonState::Up);
        benchmark::DoNotOptimize(button.surface().pixel(40, 15));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RedrawSkinnedMenuButtonUp(benchmark::State& state)
{
    redrawLoop(state, skinnedMenuButton(), false);
}
void BM_RedrawSkinnedMenuButtonUpOver(benchmark::State& state)
{
    redrawLoop(state, skinnedMenuButton(), true);
}
void BM_RedrawBordered3DWithPictureAndCaptionUp(benchmark::State& state)
{
    redrawLoop(state, borderedButton(), false);
}
void BM_RedrawBordered3DWithPictureAndCaptionUpOver(benchmark::State& state)
{
    redrawLoop(state, borderedButton(), true);
}

BENCHMARK(BM_RedrawSkinnedMenuButtonUp);
BENCHMARK(BM_RedrawSkinnedMenuButtonUpOver);
BENCHMARK(BM_RedrawBordered3DWithPictureAndCaptionUp);
BENCHMARK(BM_RedrawBordered3DWithPictureAndCaptionUpOver);

// What the event loop cost while it ran for SECONDS: wall and CPU time of the process, and
// the times the thread went to sleep waiting for something to do (each one a wake).
struct LoopRun {
    double wall = 0;
    double cpu = 0;
    long wakes = 0;
};

long threadWaits()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

LoopRun runLoop(platform::Runtime& runtime, platform::TimerFactory& timers, int seconds)
{
    auto stop = timers.createTimer();
    stop->setOnTick([] { platform::Runtime::quit(0); });
    stop->setInterval(seconds * 1000);
    timespec wallStart {}, wallEnd {};
    const std::clock_t cpuStart = std::clock();
    const long waitsStart = threadWaits();
    clock_gettime(CLOCK_MONOTONIC, &wallStart);
    runtime.exec();
    clock_gettime(CLOCK_MONOTONIC, &wallEnd);
    LoopRun run;
    run.cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    run.wakes = threadWaits() - waitsStart;
    run.wall = static_cast<double>(wallEnd.tv_sec - wallStart.tv_sec) + static_cast<double>(wallEnd.tv_nsec - wallStart.tv_nsec) / 1e9;
    return run;
}

void printRun(const char* what, const LoopRun& run)
{
    std::printf("%-34s %.2f s wall, %.3f s CPU (%.2f %% of one core), %.0f wakes a second\n", what, run.wall, run.cpu,
        100.0 * run.cpu / run.wall, static_cast<double>(run.wakes) / run.wall);
}

// The pointer resting over one skinned button for SECONDS, in a container that polls or one
// that reports leaves.
void measureHovered(platform::Runtime& runtime, platform::QtTimerFactory& timers, int seconds, bool reportsLeave)
{
    fakes::FakeSite site(timers);
    site.reportsLeave = reportsLeave;
    site.setPointer({ 5, 5 }, true);
    ButtonEx button;
    site.host(button, 98, 31);
    button.readProperties(skinnedMenuButton());
    button.mouseMove(0, 0, 5, 5); // starts tracking
    button.mouseMove(0, 0, 6, 5); // shows Over
    const long redrawsBefore = site.invalidations;
    const long checksBefore = site.pointerChecks;
    const LoopRun hovered = runLoop(runtime, timers, seconds);
    printRun(reportsLeave ? "hovered, container reports leaves:" : "hovered, container polls:", hovered);
    const long checks = site.pointerChecks - checksBefore;
    std::printf("%-34s %ld hover checks (%.0f a second), %ld redraws, tracking %s, Timer1 %s\n", "", checks,
        static_cast<double>(checks) / hovered.wall, site.invalidations - redrawsBefore, button.isTracking() ? "on" : "off",
        button.Timer1() && button.Timer1()->isRunning() ? "running" : "stopped");
}

// The event loop idle for SECONDS, then with the pointer resting over a button, for as long,
// in each kind of container.
int measureHover(platform::Runtime& runtime, int seconds)
{
    platform::QtTimerFactory timers;
    printRun("idle loop:", runLoop(runtime, timers, seconds));
    measureHovered(runtime, timers, seconds, false);
    measureHovered(runtime, timers, seconds, true);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    platform::Runtime::preferHeadless();
    platform::Runtime runtime(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--hover-seconds=", 16) == 0)
            return measureHover(runtime, std::max(1, std::atoi(argv[i] + 16)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
