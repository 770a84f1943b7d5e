// SPDX-License-Identifier: GPL-3.0-or-later
// learner_files_bench: what the learner's own files cost on the way from a take's stop to its
// comparison on screen: saving the take (FLAC, written atomically and flushed to disk),
// listing the item's takes, loading one back, and counting the take in the practice history.
//
// Everything is written in a fresh folder under BENCH_DATA_FOLDER (default: the system's
// temporary folder), which should lie on the disk the learner's data folder lies on: the
// flushes to disk are most of the cost.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/history/SqlitePracticeHistory.h"
#include "platform/takes/SndfileTakeStore.h"

namespace {

using namespace std::chrono_literals;

const platform::PracticeItem kItem { "dext1", "基本课文", "jiben02" };
const std::chrono::system_clock::time_point kStart = std::chrono::sys_days(std::chrono::year(2024) / 5 / 1);

// A fresh folder, removed with everything in it at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        const char* base = std::getenv("BENCH_DATA_FOLDER");
        std::string pattern
            = (base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "learner-files.XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// SECONDS of a voice-like take at 22050 Hz mono, the recording format: a gliding tone with noise.
platform::TakeSamples voice(double seconds)
{
    platform::TakeSamples take { {}, 22050, 1 };
    unsigned noise = 1;
    for (int i = 0; i < static_cast<int>(seconds * take.rate); ++i) {
        noise = noise * 1103515245u + 12345u;
        const double t = static_cast<double>(i) / take.rate;
        take.samples.push_back(
            static_cast<std::int16_t>(9000 * std::sin(2 * M_PI * (150 + 40 * t) * t) + static_cast<int>(noise >> 21) - 1024));
    }
    return take;
}

void SaveFiveSecondTake(benchmark::State& state)
{
    BenchFolder folder;
    platform::SndfileTakeStore store(folder.path());
    const platform::TakeSamples take = voice(5);
    int n = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        const auto saved = store.save(kItem, take, kStart + std::chrono::seconds(n++));
        if (!saved) {
            state.SkipWithError(saved.error().message.c_str());
            return;
        }
        bytes = std::filesystem::file_size(saved.value().path);
    }
    state.counters["file_KiB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(SaveFiveSecondTake)->Unit(benchmark::kMillisecond);

void ListTwoHundredTakes(benchmark::State& state)
{
    BenchFolder folder;
    platform::SndfileTakeStore store(folder.path());
    const platform::TakeSamples take = voice(3);
    for (int i = 0; i < 200; ++i)
        if (!store.save(kItem, take, kStart + std::chrono::minutes(i))) {
            state.SkipWithError("the takes could not be saved");
            return;
        }
    for (auto _ : state) {
        const auto listed = store.list(kItem);
        if (!listed || listed.value().size() != 200) {
            state.SkipWithError("the list is not the 200 takes");
            return;
        }
        benchmark::DoNotOptimize(listed.value().data());
    }
}
BENCHMARK(ListTwoHundredTakes)->Unit(benchmark::kMillisecond);

void LoadFiveSecondTake(benchmark::State& state)
{
    BenchFolder folder;
    platform::SndfileTakeStore store(folder.path());
    const auto saved = store.save(kItem, voice(5), kStart);
    if (!saved) {
        state.SkipWithError(saved.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        const auto loaded = store.load(kItem, saved.value().name);
        if (!loaded) {
            state.SkipWithError(loaded.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(loaded.value().samples.data());
    }
}
BENCHMARK(LoadFiveSecondTake)->Unit(benchmark::kMillisecond);

// Counting on a history of 2,000 items, each call a committed write.
void CountPass(benchmark::State& state)
{
    BenchFolder folder;
    platform::SqlitePracticeHistory history(folder.path() + "/history.sqlite");
    for (int i = 0; i < 2000; ++i)
        history.countPass(platform::PracticeItem { "dext1", "单词", "danci" + std::to_string(i) }, kStart);
    if (history.takeProblem() || !history.isWorking()) {
        state.SkipWithError("the history does not work");
        return;
    }
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            history.countPass(platform::PracticeItem { "dext1", "单词", "danci" + std::to_string(n++ % 2000) }, kStart));
}
BENCHMARK(CountPass)->Unit(benchmark::kMicrosecond);

void ReadCounts(benchmark::State& state)
{
    BenchFolder folder;
    platform::SqlitePracticeHistory history(folder.path() + "/history.sqlite");
    for (int i = 0; i < 2000; ++i)
        history.countTake(platform::PracticeItem { "dext1", "单词", "danci" + std::to_string(i) }, kStart);
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(history.counts(platform::PracticeItem { "dext1", "单词", "danci" + std::to_string(n++ % 2000) }));
}
BENCHMARK(ReadCounts)->Unit(benchmark::kMicrosecond);

// Opening the history at start-up (with its quick check) on 2,000 items.
void OpenHistory(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.path() + "/history.sqlite";
    {
        platform::SqlitePracticeHistory history(path);
        for (int i = 0; i < 2000; ++i)
            history.countPass(platform::PracticeItem { "dext1", "单词", "danci" + std::to_string(i) }, kStart);
    }
    for (auto _ : state) {
        platform::SqlitePracticeHistory history(path);
        if (!history.isWorking()) {
            state.SkipWithError("the history does not open");
            return;
        }
    }
}
BENCHMARK(OpenHistory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
