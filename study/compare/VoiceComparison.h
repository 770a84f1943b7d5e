// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/voice/VoiceFeatures.h"
#include "study/compare/Similarity.h"
#include "study/compare/SpeechSpan.h"
#include "study/compare/TimeWarp.h"

namespace study::compare {

// A take compared with its model: the alignment, both pitch contours and loudness envelopes
// on the model's time axis (one entry per model frame, 10 ms apart), and the similarity.
// This is what the window draws after a take and what the voicecompare command prints.
struct VoiceComparison {
    // The alignment, from (0, 0) to (last model frame, last take frame); empty when either
    // recording has no frames.
    WarpPath path;
    // The model's pitch in semitones from its median pitch (PitchContour::kNoPitch where
    // unvoiced).
    std::vector<float> modelContour;
    // The take's pitch in semitones from the take's own median, laid on the model's frames
    // through the path: a model frame matched with several take frames takes the mean of
    // their pitch when at least half of them are voiced, and has no pitch otherwise.
    std::vector<float> takeContour;
    // Loudness envelopes in dB relative to full scale (see VoiceFeatures::energy); the take's
    // on the model's frames, the mean of the take frames each model frame is matched with.
    std::vector<float> modelEnergy;
    std::vector<float> takeEnergy;
    float modelMedianHz = 0.0f; // 0 when the recording has no voiced frame
    float takeMedianHz = 0.0f;
    // Where each recording's speech lies (the part the alignment was computed on).
    SpeechSpan modelSpeech;
    SpeechSpan takeSpeech;
    Similarity similarity;

    std::size_t frameCount() const { return modelContour.size(); }
};

// Compares TAKE with MODEL. The same features give a similarity of 100; either recording
// empty gives an empty path and 0. Features whose vectors disagree in length count as empty.
// Plain computation: no I/O, safe on any thread.
//
// How: each recording is cut to its speech (SpeechSpan); the take's speech is cut further to
// three times the model's plus 3 s, so a take that talks on for minutes costs no more than
// that. The spans are aligned by TimeWarp on their MFCC frames, each recording's cepstra
// first reduced by their mean over its span (which removes the steady colouring of a
// microphone or an encoder). The silence before and after the spans is matched by straight
// lines from (0, 0) and to the last frames.
VoiceComparison compareVoices(const platform::voice::VoiceFeatures& model, const platform::voice::VoiceFeatures& take);

} // namespace study::compare
