// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/compare/VoiceComparison.h"

#include <algorithm>

#include "study/compare/PitchContour.h"

namespace study::compare {
namespace {

using platform::voice::VoiceFeatures;
constexpr std::size_t kDims = VoiceFeatures::kMfccCount;
// These two values cap the take's speech span at three times the model's span plus three seconds
// of frames.
constexpr int kLongestTakeFactor = 3;
constexpr int kLongestTakeExtraFrames = 3 * VoiceFeatures::kFramesPerSecond;

// The cepstra of SPAN's frames, each coefficient reduced by its mean over the span.
std::vector<float> normalisedCepstra(const VoiceFeatures& f, SpeechSpan span)
{
    // The copy holds only SPAN's frames. For a recording with frames, find returns a span with
    // first ≤ last, so the length is at least 1.
    const auto from = f.mfcc.begin() + static_cast<long>(static_cast<std::size_t>(span.first) * kDims);
    std::vector<float> out(from, from + static_cast<long>(static_cast<std::size_t>(span.length()) * kDims));
    for (std::size_t k = 0; k < kDims; ++k) {
        double sum = 0.0;
        for (std::size_t i = k; i < out.size(); i += kDims)
            sum += out[i];
        // Each coefficient's mean over the span is taken, then subtracted from that coefficient in
        // every frame of the span.
        const auto mean = static_cast<float>(sum / span.length());
        for (std::size_t i = k; i < out.size(); i += kDims)
            out[i] -= mean;
    }
    return out;
}

// Adds MORE to PATH, leaving out a first step that repeats PATH's last.
void append(WarpPath& path, const WarpPath& more, WarpStep offset = {})
{
    // OFFSET shifts span-local steps to recording frames. The duplicate check drops the shared
    // joint, for example a straight piece ending at START followed by an aligned path starting at
    // (0, 0) + START.
    for (const WarpStep& s : more) {
        const WarpStep step { s.model + offset.model, s.take + offset.take };
        if (path.empty() || !(path.back() == step))
            path.push_back(step);
    }
}

// The take's contour and envelope on the model's frames.
void mapTake(VoiceComparison& c, const std::vector<float>& takeContour, const std::vector<float>& takeEnergy)
{
    // Sums each model frame's matched take energy and voiced take pitch over all path steps, then
    // averages them. A model frame left unmatched keeps the energy floor and no pitch.
    const std::size_t n = c.modelContour.size();
    std::vector<int> matched(n, 0), voiced(n, 0);
    std::vector<double> pitchSum(n, 0.0), energySum(n, 0.0);
    for (const WarpStep& step : c.path) {
        const auto i = static_cast<std::size_t>(step.model);
        const auto j = static_cast<std::size_t>(step.take);
        ++matched[i];
        energySum[i] += takeEnergy[j];
        if (PitchContour::hasPitch(takeContour[j])) {
            ++voiced[i];
            pitchSum[i] += takeContour[j];
        }
    }
    c.takeContour.assign(n, PitchContour::kNoPitch);
    c.takeEnergy.assign(n, VoiceFeatures::kEnergyFloorDb);
    for (std::size_t i = 0; i < n; ++i) {
        if (matched[i] == 0)
            continue;
        c.takeEnergy[i] = static_cast<float>(energySum[i] / matched[i]);
        // At least half must be voiced. Three matches with two voiced give the mean of those two
        // pitches. Three matches with one voiced give no pitch. Two matches with one voiced keep
        // that one's pitch.
        if (2 * voiced[i] >= matched[i])
            c.takeContour[i] = static_cast<float>(pitchSum[i] / voiced[i]);
    }
}

// Energy and F0 must have one entry per frame, and the MFCCs kDims per frame.
bool isWhole(const VoiceFeatures& f)
{
    return f.energy.size() == f.f0.size() && f.mfcc.size() == f.f0.size() * kDims;
}

} // namespace

VoiceComparison compareVoices(const VoiceFeatures& givenModel, const VoiceFeatures& givenTake)
{
    // Features that fail isWhole are replaced by this default-constructed value for the rest of
    // the comparison.
    const VoiceFeatures none;
    const VoiceFeatures& model = isWhole(givenModel) ? givenModel : none;
    const VoiceFeatures& take = isWhole(givenTake) ? givenTake : none;
    VoiceComparison c;
    // The medians are taken over the whole recording, not just the speech span.
    c.modelMedianHz = PitchContour::medianPitch(model.f0);
    c.takeMedianHz = PitchContour::medianPitch(take.f0);
    c.modelContour = PitchContour::semitones(model.f0, c.modelMedianHz);
    c.modelEnergy = model.energy;
    c.modelSpeech = SpeechSpan::find(model.energy, model.f0);
    c.takeSpeech = SpeechSpan::find(take.energy, take.f0);
    const int n = static_cast<int>(model.frameCount());
    const int m = static_cast<int>(take.frameCount());
    // With either recording empty, the take's vectors still get one entry per model frame. The
    // path stays empty and the similarity keeps its defaults.
    if (n == 0 || m == 0) {
        c.takeContour.assign(static_cast<std::size_t>(n), PitchContour::kNoPitch);
        c.takeEnergy.assign(static_cast<std::size_t>(n), VoiceFeatures::kEnergyFloorDb);
        return c;
    }

    // The cap only ever shortens the span. For example, a model span of 100 frames limits the take
    // span to 300 + kLongestTakeExtraFrames frames from its first frame.
    c.takeSpeech.last
        = std::min(c.takeSpeech.last, c.takeSpeech.first + kLongestTakeFactor * c.modelSpeech.length() + kLongestTakeExtraFrames - 1);

    const TimeWarp::Alignment aligned
        = TimeWarp::align(normalisedCepstra(model, c.modelSpeech), normalisedCepstra(take, c.takeSpeech), kDims);
    // align returns span-local frames, so START lifts them into recording frames, and END is where
    // the aligned part finishes.
    const WarpStep start { c.modelSpeech.first, c.takeSpeech.first };
    const WarpStep end { c.modelSpeech.last, c.takeSpeech.last };
    // The three pieces join at START and END, giving one monotone path from (0, 0) to (n − 1, m −
    // 1).
    append(c.path, TimeWarp::straight({ 0, 0 }, start));
    append(c.path, aligned.path, start);
    append(c.path, TimeWarp::straight(end, { n - 1, m - 1 }));

    // The take's contour is relative to its own median, so speakers with different voice ranges
    // compare by shape.
    mapTake(c, PitchContour::semitones(take.f0, c.takeMedianHz), take.energy);
    // The sound distance comes from the speech alignment alone, not the straight silence pieces.
    // Melody is judged over the model's speech span.
    c.similarity = Similarity::measure(aligned.meanDistance, c.modelContour, c.takeContour, c.modelSpeech.first, c.modelSpeech.last);
    return c;
}

} // namespace study::compare
