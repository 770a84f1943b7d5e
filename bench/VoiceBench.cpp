// SPDX-License-Identifier: GPL-3.0-or-later
// voice_bench [--pictures DIR]: what the voice comparison costs and how well its pitch reads.
//  - voicecompare on a 10 s model (MP3) against a 10 s take (WAV): the whole command, from
//    start to exit (target under 200 ms), and its parts in one process;
//  - after a take: from a 5 s take's 16-bit samples in memory and a 5 s model file to the
//    comparison drawn on a 580 × 220 surface (target under 150 ms), once with the model's
//    features computed afresh and once with them kept from before;
//  - the first comparison after the program's start, in a fresh process each run: the same 5 s
//    take to its drawn comparison with the aubio module not yet opened, and with it opened
//    ahead by prepare() (as the window does when the repeat-read screen opens); and the
//    opening of the module alone;
//  - pitch accuracy: the median error on synthetic tones and glides, and the median pitch
//    measured on espeak-ng speech made with the pitch settings 20, 50 and 80.
// Speech is made with espeak-ng (and lame) in a temporary folder. With --pictures DIR the
// drawn comparison is also written there as PNG files, small and large.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "controls/voice/ContourPainter.h"
#include "platform/Runtime.h"
#include "platform/voice/AubioModule.h"
#include "platform/voice/AubioVoiceAnalyser.h"
#include "platform/voice/AudioFile.h"
#include "study/compare/PitchContour.h"
#include "study/compare/VoiceComparison.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::voice::AubioVoiceAnalyser;
using platform::voice::MonoAudio;
using platform::voice::VoiceFeatures;
using study::compare::VoiceComparison;

constexpr int kRuns = 11;
constexpr const char* kLongText = "わたしは まいにち にほんごを べんきょう して います。 きょうは いい てんき ですね。 "
                                  "あしたは ともだちと えいがを みに いきます。 えきの まえで あいましょう。";
constexpr const char* kShortText = "きょうは いい てんき ですね。 あしたは ともだちと えいがを みに いきます。";
constexpr const char* kPitchText = "わたしは まいにち にほんごを べんきょう して います。";

double millisecondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The median of RUNS timings of WORK, in milliseconds.
double timed(const std::function<void()>& work, int runs = kRuns)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = Clock::now();
        work();
        ms.push_back(millisecondsSince(t0));
    }
    return median(ms);
}

bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// Speech of TEXT cut or padded to exactly SECONDS, as a WAV file (and an MP3 when MP3 is set).
bool speech(const std::string& text, const fs::path& wav, double seconds, int speed, int pitch, bool mp3 = false)
{
    const fs::path raw = wav.string() + ".raw.wav";
    const std::string s = std::to_string(seconds);
    return run("espeak-ng -v ja -s " + std::to_string(speed) + " -p " + std::to_string(pitch) + " -w '" + raw.string() + "' '" + text + "'")
        && run("sox -V1 '" + raw.string() + "' '" + wav.string() + "' pad 0 " + s + " trim 0 " + s)
        && (!mp3 || run("lame --quiet -m m -b 64 '" + wav.string() + "' '" + wav.string() + ".mp3'"));
}

// Wall time of one run of the voicecompare command, output to /dev/null; -1 when it failed.
double commandOnce(const std::string& model, const std::string& take)
{
    std::vector<std::string> args { VOICECOMPARE_PATH, model, take };
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VOICECOMPARE_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double ms = millisecondsSince(t0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

VoiceFeatures features(const platform::Result<VoiceFeatures>& f)
{
    if (!f) {
        std::fprintf(stderr, "voice_bench: %s\n", f.error().message.c_str());
        std::exit(1);
    }
    return f.value();
}

void benchCommand(const fs::path& dir)
{
    const fs::path model = dir / "model10.wav", take = dir / "take10.wav";
    if (!speech(kLongText, model, 10.0, 175, 50, true) || !speech(kLongText, take, 10.0, 160, 40)) {
        std::fprintf(stderr, "voice_bench: espeak-ng, sox or lame failed\n");
        std::exit(1);
    }
    const std::string modelMp3 = model.string() + ".mp3";
    std::vector<double> ms;
    for (int r = 0; r < kRuns; ++r)
        ms.push_back(commandOnce(modelMp3, take.string()));
    if (std::count(ms.begin(), ms.end(), -1.0) > 0) {
        std::fprintf(stderr, "voice_bench: voicecompare failed\n");
        std::exit(1);
    }
    const AubioVoiceAnalyser analyser;
    const double decodeMp3 = timed([&] { (void)platform::voice::readAudioFile(modelMp3); });
    const double featuresMp3 = timed([&] { (void)analyser.analyseFile(modelMp3); });
    const double featuresWav = timed([&] { (void)analyser.analyseFile(take.string()); });
    const VoiceFeatures m = features(analyser.analyseFile(modelMp3)), t = features(analyser.analyseFile(take.string()));
    VoiceComparison c;
    const double compare = timed([&] { c = study::compare::compareVoices(m, t); });
    std::printf("voicecompare, 10 s MP3 model against 10 s WAV take: median %.1f ms, max %.1f ms of %d runs (target < 200 ms)\n",
        median(ms), *std::max_element(ms.begin(), ms.end()), kRuns);
    std::printf("  in one process: MP3 decoded %.1f ms; features of the MP3 %.1f ms, of the WAV %.1f ms; comparison %.1f ms "
                "(similarity %d)\n",
        decodeMp3, featuresMp3, featuresWav, compare, c.similarity.figure);
}

// The take at PATH as the recorder holds it: 16-bit samples.
std::vector<std::int16_t> takeSamples(const fs::path& path)
{
    const platform::Result<MonoAudio> audio = platform::voice::readAudioFile(path.string());
    if (!audio) {
        std::fprintf(stderr, "voice_bench: %s\n", audio.error().message.c_str());
        std::exit(1);
    }
    std::vector<std::int16_t> samples;
    for (float s : audio.value().samples)
        samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return samples;
}

// What the repeat-read panel does after a take: the take's features (its samples at 22050 Hz),
// the comparison with the model's and its drawing.
VoiceComparison takeToPicture(
    const AubioVoiceAnalyser& analyser, const VoiceFeatures& model, const std::vector<std::int16_t>& take, platform::Surface& surface)
{
    VoiceComparison c = study::compare::compareVoices(model, features(analyser.analysePcm16(take, 22050)));
    controls::ContourPainter::paint(surface, &c);
    return c;
}

const fs::path kShortModel = "model5.wav.mp3", kShortTake = "take5.wav";

void benchTakeToPicture(const fs::path& dir, const fs::path& pictures)
{
    const fs::path model = dir / "model5.wav", take = dir / kShortTake;
    if (!speech(kShortText, model, 5.0, 175, 50, true) || !speech(kShortText, take, 5.0, 150, 35)) {
        std::fprintf(stderr, "voice_bench: espeak-ng, sox or lame failed\n");
        std::exit(1);
    }
    const std::string modelMp3 = (dir / kShortModel).string();
    const std::vector<std::int16_t> samples = takeSamples(take);

    const AubioVoiceAnalyser analyser;
    platform::Surface surface(580, 220);
    VoiceComparison c;
    const auto toPicture = [&](const VoiceFeatures& modelFeatures) { c = takeToPicture(analyser, modelFeatures, samples, surface); };
    const double afresh = timed([&] { toPicture(features(analyser.analyseFile(modelMp3))); });
    const VoiceFeatures kept = features(analyser.analyseFile(modelMp3));
    const double withKept = timed([&] { toPicture(kept); });
    const double drawing = timed([&] { controls::ContourPainter::paint(surface, &c); });
    std::printf("5 s take in memory to a comparison drawn on 580 x 220: median %.1f ms with the model's features computed "
                "afresh, %.1f ms with them kept (target < 150 ms); the drawing alone %.2f ms (similarity %d)\n",
        afresh, withKept, drawing, c.similarity.figure);
    if (!pictures.empty()) {
        fs::create_directories(pictures);
        (void)surface.savePng((pictures / "contour-large.png").string());
        platform::Surface small(480, 60);
        controls::ContourPainter::paint(small, &c);
        (void)small.savePng((pictures / "contour-small.png").string());
        platform::Surface empty(480, 60);
        controls::ContourPainter::paint(empty, nullptr);
        (void)empty.savePng((pictures / "contour-empty.png").string());
    }
}

// Child process of benchFirstComparison, in a program just started: MODE "cold" times the
// first comparison of the 5 s take in DIR, model's features afresh, drawn; "warm" the same
// after prepare() and a pause as long as a take; "open" the opening of the aubio module alone.
// Prints the milliseconds.
int firstComparison(const std::string& mode, const fs::path& dir)
{
    if (mode == "open") {
        platform::voice::AubioModule module(platform::voice::AubioModule::besideProgram());
        const auto t0 = Clock::now();
        const bool opened = module.functions().ok();
        std::printf("%.3f\n", millisecondsSince(t0));
        return opened ? 0 : 1;
    }
    const std::vector<std::int16_t> take = takeSamples(dir / kShortTake);
    const AubioVoiceAnalyser analyser;
    platform::Surface surface(580, 220);
    if (mode == "warm") {
        analyser.prepare();
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the learner speaks the take
    }
    const auto t0 = Clock::now();
    (void)takeToPicture(analyser, features(analyser.analyseFile((dir / kShortModel).string())), take, surface);
    std::printf("%.3f\n", millisecondsSince(t0));
    return 0;
}

// Milliseconds printed by this program run as "--first-comparison MODE DIR"; -1 when it failed.
double firstComparisonOnce(const std::string& mode, const fs::path& dir)
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --first-comparison " + mode + " '" + dir.string() + "' 2>/dev/null";
    FILE* child = ::popen(command.c_str(), "r");
    if (!child)
        return -1;
    double ms = -1;
    if (std::fscanf(child, "%lf", &ms) != 1)
        ms = -1;
    return ::pclose(child) == 0 ? ms : -1;
}

// Each run is a process of its own, whose timings swing more than those of a long-lived one:
// more runs, and the least of them as well as the median.
void benchFirstComparison(const fs::path& dir)
{
    constexpr int kFirstRuns = 21;
    std::vector<double> cold, warm, open;
    for (int r = 0; r < kFirstRuns; ++r) { // interleaved, so each case sees the same load
        cold.push_back(firstComparisonOnce("cold", dir));
        warm.push_back(firstComparisonOnce("warm", dir));
        open.push_back(firstComparisonOnce("open", dir));
    }
    for (auto* v : { &cold, &warm, &open }) {
        std::sort(v->begin(), v->end());
        if (v->front() < 0) {
            std::fprintf(stderr, "voice_bench: a first comparison failed\n");
            std::exit(1);
        }
    }
    std::printf("first comparison after start, 5 s take to its drawing, model's features afresh (min / median / max of %d runs): "
                "module opened then %.1f / %.1f / %.1f ms, opened ahead on prepare() %.1f / %.1f / %.1f ms (target < 150 ms); "
                "opening the module alone %.1f / %.1f / %.1f ms\n",
        kFirstRuns, cold.front(), median(cold), cold.back(), warm.front(), median(warm), warm.back(), open.front(), median(open),
        open.back());
}

// The median relative error of the voiced frames of F against EXPECTED(t), leaving out the
// frames within 40 ms of either end, and the share of those frames voiced.
template <typename Expected> std::pair<double, double> pitchError(const VoiceFeatures& f, Expected expected)
{
    std::vector<double> errors;
    const std::size_t first = 4, last = f.frameCount() - 5;
    for (std::size_t i = first; i <= last; ++i)
        if (f.f0[i] > 0)
            errors.push_back(std::abs(f.f0[i] / expected(static_cast<double>(i) / 100.0) - 1.0));
    return { median(errors), static_cast<double>(errors.size()) / static_cast<double>(last - first + 1) };
}

MonoAudio glide(double from, double to, double seconds, int rate)
{
    MonoAudio a { {}, rate };
    double phase = 0.0;
    for (long k = 0; k < std::lround(seconds * rate); ++k) {
        a.samples.push_back(static_cast<float>(0.5 * std::sin(phase)));
        phase += 2 * std::numbers::pi * from * std::pow(to / from, static_cast<double>(k) / rate / seconds) / rate;
    }
    return a;
}

void benchPitch(const fs::path& dir)
{
    const AubioVoiceAnalyser analyser;
    const struct {
        const char* name;
        double from, to;
    } signals[] = { { "110 Hz", 110, 110 }, { "220 Hz", 220, 220 }, { "440 Hz", 440, 440 }, { "glide 150-300 Hz", 150, 300 },
        { "glide 300-150 Hz", 300, 150 } };
    std::printf("pitch of synthetic sines, 1.5 s at 22050 Hz: median error (voiced share)");
    for (const auto& s : signals) {
        const VoiceFeatures f = features(analyser.analyse(glide(s.from, s.to, 1.5, 22050)));
        const auto [error, voiced] = pitchError(f, [&](double t) { return s.from * std::pow(s.to / s.from, t / 1.5); });
        std::printf("%s %s %.3f %% (%.0f %%)", &s == signals ? ":" : ";", s.name, 100 * error, 100 * voiced);
    }
    std::printf("\n");

    std::printf("median pitch of espeak-ng speech (\"%s\"):", kPitchText);
    double at50 = 0.0;
    std::vector<std::pair<int, double>> medians;
    for (const int pitch : { 20, 50, 80 }) {
        const fs::path wav = dir / ("pitch" + std::to_string(pitch) + ".wav");
        if (!run("espeak-ng -v ja -p " + std::to_string(pitch) + " -w '" + wav.string() + "' '" + kPitchText + "'")) {
            std::fprintf(stderr, "voice_bench: espeak-ng failed\n");
            std::exit(1);
        }
        const double hz = study::compare::PitchContour::medianPitch(features(analyser.analyseFile(wav.string())).f0);
        medians.emplace_back(pitch, hz);
        if (pitch == 50)
            at50 = hz;
    }
    for (const auto& [pitch, hz] : medians)
        std::printf(" -p %d: %.1f Hz (%+.2f semitones from -p 50);", pitch, hz, 12 * std::log2(hz / at50));
    const bool ranked = medians[0].second < medians[1].second && medians[1].second < medians[2].second;
    std::printf(" %s\n", ranked ? "ranked as set" : "NOT ranked as set");
}

} // namespace

int main(int argc, char** argv)
{
    fs::path pictures;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--pictures" && i + 1 < argc)
            pictures = argv[++i];
    platform::Runtime::preferHeadless();
    platform::Runtime runtime(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--first-comparison")
        return firstComparison(argv[2], argv[3]);
    std::string pattern = (fs::temp_directory_path() / "voice_bench.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "voice_bench: cannot make a temporary folder\n");
        return 1;
    }
    const fs::path dir = pattern;
    benchCommand(dir);
    benchTakeToPicture(dir, pictures);
    benchFirstComparison(dir);
    benchPitch(dir);
    fs::remove_all(dir);
    return 0;
}
