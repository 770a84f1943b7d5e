// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice/AubioVoiceAnalyser.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

#include <soxr.h>

#include "platform/voice/AubioModule.h"

namespace platform::voice {
namespace {

using Analyser = AubioVoiceAnalyser;

constexpr int kHop = Analyser::kAnalysisRate / VoiceFeatures::kFramesPerSecond; // 160 samples
constexpr int kPitchWindow = 768; // 48 ms
constexpr int kMfccWindow = 512; // 32 ms
constexpr int kEnergyWindow = 320; // 20 ms
constexpr const char* kPitchMethod = "yinfast";
constexpr float kPitchSilenceDb = -90.0f; // silence is judged on the energy instead
constexpr int kMelBands = 40;
constexpr int kMfccCoefficients = 13; // coefficient 0 is dropped
constexpr float kLowestF0 = 55.0f;
constexpr float kHighestF0 = 1000.0f;
constexpr std::size_t kShortestVoicedRun = 3; // frames
constexpr std::size_t kMedianSpan = 5; // frames
constexpr float kLargestStepSemitones = 5.0f; // between neighbouring frames of one voiced run
constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 384000;

std::mutex& aubioMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Frees what aubio keeps in common (FFT plans) on leaving the scope it is made in, after
// every aubio object of that scope's calls is gone.
struct AubioCleanup {
    explicit AubioCleanup(const AubioFunctions& aubio)
        : m_aubio(aubio)
    {
    }
    AubioCleanup(const AubioCleanup&) = delete;
    AubioCleanup& operator=(const AubioCleanup&) = delete;
    ~AubioCleanup() { m_aubio.cleanup(); }

private:
    const AubioFunctions& m_aubio;
};

// AUDIO at the analysis rate: soxr's high quality, linear phase, so nothing shifts in time.
// Samples that are not finite numbers (a damaged float file) are taken as silence first.
Result<std::vector<float>> resampled(const MonoAudio& audio)
{
    std::vector<float> finite = audio.samples;
    for (float& s : finite)
        if (!std::isfinite(s))
            s = 0.0f;
    if (audio.sampleRate == Analyser::kAnalysisRate || finite.empty())
        return finite;
    const double ratio = static_cast<double>(Analyser::kAnalysisRate) / audio.sampleRate;
    std::vector<float> out(static_cast<std::size_t>(std::ceil(static_cast<double>(audio.samples.size()) * ratio)) + 1);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    std::size_t written = 0;
    if (const soxr_error_t error = soxr_oneshot(audio.sampleRate, Analyser::kAnalysisRate, 1, finite.data(), finite.size(), nullptr,
            out.data(), out.size(), &written, &io, &quality, nullptr))
        return Error { Error::Code::Other, std::string("resampling failed: ") + error };
    out.resize(written);
    return out;
}

// SIGNAL laid out for a sliding window of WINDOW samples that aubio moves on by kHop samples a
// call: after call (skip + i) the window is centred on frame i's instant, i × kHop.
struct Framed {
    std::size_t skip = 0; // calls before frame 0
    std::size_t frames = 0;
    int window = 0;
    std::vector<float> padded;

    // As the aubio module takes it.
    voice_aubio_frames layout() const
    {
        return { padded.data(), skip, frames, static_cast<unsigned>(window), kHop, Analyser::kAnalysisRate };
    }
};

Framed framed(const std::vector<float>& signal, int window, std::size_t frames)
{
    Framed f;
    f.window = window;
    f.frames = frames;
    const std::size_t half = static_cast<std::size_t>(window) / 2;
    f.skip = (half + kHop - 1) / kHop - 1;
    const std::size_t lead = (f.skip + 1) * kHop - half;
    f.padded.assign((f.skip + frames) * kHop, 0.0f);
    const std::size_t copied = std::min(signal.size(), f.padded.size() - lead);
    std::copy_n(signal.begin(), copied, f.padded.begin() + static_cast<long>(lead));
    return f;
}

struct PitchTrack {
    std::vector<float> f0;
    std::vector<float> confidence;
};

Error setUpFailed(const char* what)
{
    return Error { Error::Code::Other, std::string("aubio could not set up the ") + what };
}

Result<PitchTrack> trackPitch(const AubioFunctions& aubio, const std::vector<float>& signal, std::size_t frames)
{
    const Framed laidOut = framed(signal, kPitchWindow, frames);
    const voice_aubio_frames f = laidOut.layout();
    PitchTrack track;
    track.f0.assign(frames, 0.0f);
    track.confidence.assign(frames, 0.0f);
    if (aubio.pitch(&f, kPitchMethod, kPitchSilenceDb, track.f0.data(), track.confidence.data()) != 0)
        return setUpFailed("pitch analysis");
    return track;
}

Result<std::vector<float>> cepstra(const AubioFunctions& aubio, const std::vector<float>& signal, std::size_t frames)
{
    const Framed laidOut = framed(signal, kMfccWindow, frames);
    const voice_aubio_frames f = laidOut.layout();
    std::vector<float> out(frames * VoiceFeatures::kMfccCount);
    if (aubio.mfcc(&f, kMelBands, kMfccCoefficients, out.data()) != 0)
        return setUpFailed("spectral analysis");
    return out;
}

std::vector<float> envelope(const std::vector<float>& signal, std::size_t frames)
{
    std::vector<float> energy(frames);
    const long n = static_cast<long>(signal.size());
    for (std::size_t i = 0; i < frames; ++i) {
        const long centre = static_cast<long>(i) * kHop;
        const long from = std::max(0L, centre - kEnergyWindow / 2);
        const long to = std::min(n, centre + kEnergyWindow / 2);
        double sum = 0.0;
        for (long k = from; k < to; ++k)
            sum += static_cast<double>(signal[static_cast<std::size_t>(k)]) * signal[static_cast<std::size_t>(k)];
        const double meanSquare = sum / kEnergyWindow;
        const double db = meanSquare > 0.0 ? 10.0 * std::log10(meanSquare) : VoiceFeatures::kEnergyFloorDb;
        energy[i] = std::max(VoiceFeatures::kEnergyFloorDb, static_cast<float>(db));
    }
    return energy;
}

// The level the loudest part of the recording reaches: the 98th percentile of the frames'
// energy, so that one click does not set it.
float loudLevel(std::vector<float> energy)
{
    if (energy.empty())
        return VoiceFeatures::kEnergyFloorDb;
    const auto at = energy.begin() + static_cast<long>(energy.size() * 98 / 100);
    std::nth_element(energy.begin(), at, energy.end());
    return *at;
}

// Keeps the runs of candidate frames (F0 above 0) that are voiced: at least kShortestVoicedRun
// frames long, holding a frame of confidence kMinConfidence or more, and split wherever the
// pitch leaps by more than kLargestStepSemitones from one frame to the next (an octave slip
// or a stray reading starts a run of its own, which then rarely passes).
void keepVoicedRuns(std::vector<float>& f0, const std::vector<float>& confidence)
{
    const auto leaps = [&](std::size_t k) { return std::abs(12.0f * std::log2(f0[k] / f0[k - 1])) > kLargestStepSemitones; };
    std::size_t i = 0;
    while (i < f0.size()) {
        if (f0[i] <= 0.0f) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < f0.size() && f0[end] > 0.0f && !leaps(end))
            ++end;
        const bool confident = std::any_of(confidence.begin() + static_cast<long>(i), confidence.begin() + static_cast<long>(end),
            [](float c) { return c >= Analyser::kMinConfidence; });
        if (end - i < kShortestVoicedRun || !confident)
            std::fill(f0.begin() + static_cast<long>(i), f0.begin() + static_cast<long>(end), 0.0f);
        i = end;
    }
}

// Each voiced frame takes the median of the voiced frames among the kMedianSpan around it.
std::vector<float> medianOfVoiced(const std::vector<float>& f0)
{
    std::vector<float> out(f0.size(), 0.0f);
    const long half = kMedianSpan / 2;
    const long n = static_cast<long>(f0.size());
    std::vector<float> near;
    for (long i = 0; i < n; ++i) {
        if (f0[static_cast<std::size_t>(i)] <= 0.0f)
            continue;
        near.clear();
        for (long k = std::max(0L, i - half); k <= std::min(n - 1, i + half); ++k)
            if (f0[static_cast<std::size_t>(k)] > 0.0f)
                near.push_back(f0[static_cast<std::size_t>(k)]);
        std::nth_element(near.begin(), near.begin() + static_cast<long>(near.size() / 2), near.end());
        out[static_cast<std::size_t>(i)] = near[near.size() / 2];
    }
    return out;
}

std::vector<float> voicedPitch(const PitchTrack& track, const std::vector<float>& energy)
{
    const float threshold = std::max(Analyser::kSilenceDb, loudLevel(energy) - Analyser::kVoicedBelowPeakDb);
    std::vector<float> f0(track.f0.size(), 0.0f);
    for (std::size_t i = 0; i < f0.size(); ++i) {
        const bool candidate = track.f0[i] >= kLowestF0 && track.f0[i] <= kHighestF0
            && track.confidence[i] >= Analyser::kCandidateConfidence && energy[i] >= threshold;
        if (candidate)
            f0[i] = track.f0[i];
    }
    keepVoicedRuns(f0, track.confidence);
    return medianOfVoiced(f0);
}

} // namespace

AubioVoiceAnalyser::AubioVoiceAnalyser()
    : AubioVoiceAnalyser(AubioModule::besideProgram())
{
}

AubioVoiceAnalyser::AubioVoiceAnalyser(std::string modulePath)
    : m_module(std::make_unique<AubioModule>(std::move(modulePath)))
{
}

AubioVoiceAnalyser::~AubioVoiceAnalyser() = default;

void AubioVoiceAnalyser::prepare() const
{
    m_module->warmUp();
}

Result<VoiceFeatures> AubioVoiceAnalyser::analyseFile(const std::string& path) const
{
    // Without the module the file is not read, and the Error is the module's alone.
    if (const Result<AubioFunctions> aubio = m_module->functions(); !aubio)
        return aubio.error();
    return VoiceAnalyser::analyseFile(path);
}

Result<VoiceFeatures> AubioVoiceAnalyser::analyse(const MonoAudio& audio) const
{
    if (audio.sampleRate < kLowestRate || audio.sampleRate > kHighestRate)
        return Error { Error::Code::Unsupported, "a sample rate of " + std::to_string(audio.sampleRate) + " Hz cannot be analysed" };
    const Result<AubioFunctions> aubio = m_module->functions();
    if (!aubio)
        return aubio.error();
    const std::size_t frames = (audio.samples.size() * VoiceFeatures::kFramesPerSecond + static_cast<std::size_t>(audio.sampleRate) - 1)
        / static_cast<std::size_t>(audio.sampleRate);
    Result<std::vector<float>> signal = resampled(audio);
    if (!signal)
        return signal.error();

    VoiceFeatures features;
    features.energy = envelope(signal.value(), frames);
    const std::lock_guard<std::mutex> lock(aubioMutex());
    const AubioCleanup cleanup(aubio.value());
    Result<PitchTrack> track = trackPitch(aubio.value(), signal.value(), frames);
    if (!track)
        return track.error();
    features.f0 = voicedPitch(track.value(), features.energy);
    Result<std::vector<float>> mfcc = cepstra(aubio.value(), signal.value(), frames);
    if (!mfcc)
        return mfcc.error();
    features.mfcc = std::move(mfcc).value();
    return features;
}

} // namespace platform::voice
