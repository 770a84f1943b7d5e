// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/voice/VoiceAnalyser.h"

#include <memory>
#include <string>

namespace platform::voice {

class AubioModule;

// The voice analysis on aubio. Every recording is first resampled (soxr) to
// 16000 Hz, where a 10 ms frame is exactly 160 samples, so features of recordings made at
// different rates (an MP3 clip at 44.1 kHz, a take at 22.05 kHz) line up and are computed
// the same way:
// - pitch: aubio's "yinfast" (the YIN method computed with FFTs) on a 48 ms window, which
//   follows voices down to about 50 Hz;
// - voicing: a frame is a candidate when its pitch lies in 55–1000 Hz, aubio's confidence is
//   at least kCandidateConfidence and it is no quieter than kVoicedBelowPeakDb under the
//   recording's loud level (its 98th-percentile frame energy) nor than kSilenceDb. Runs of candidates are split where
//   the pitch leaps more than 5 semitones from one frame to the next; a run is voiced when it
//   lasts 30 ms or more and one of its frames reaches kMinConfidence. Each voiced frame then
//   takes the median pitch of the voiced frames among the 5 around it, which mends single
//   octave slips;
// - MFCC: aubio's phase vocoder and mel filter bank (40 bands, 13 coefficients, of which
//   1 to 12 are kept) on a 32 ms Hann window;
// - energy: RMS of a 20 ms window, computed here.
// All windows are centred on their frame's instant (the signal is taken as silent before its
// start and after its end).
//
// Reading, resampling, framing and the energy are done here; the pitch track and the MFCC,
// the only parts that call aubio, are in a module of their own (voice-aubio.so, see
// AubioModule), so aubio and the FFmpeg libraries it links are loaded on the first analysis,
// or ahead of it on prepare(), and never at program start. aubio's objects are made and freed
// within each call, followed by aubio_cleanup(), which releases the FFT plans aubio keeps in
// common; calls are serialised so one call's clean-up never pulls a plan from under another.
// Safe to call from any thread.
class AubioVoiceAnalyser : public VoiceAnalyser {
public:
    static constexpr int kAnalysisRate = 16000;
    static constexpr float kCandidateConfidence = 0.5f;
    static constexpr float kMinConfidence = 0.7f;
    static constexpr float kSilenceDb = -55.0f;
    static constexpr float kVoicedBelowPeakDb = 35.0f;

    // With the module beside the running program (AubioModule::besideProgram()).
    AubioVoiceAnalyser();
    // With the module file at MODULE_PATH.
    explicit AubioVoiceAnalyser(std::string modulePath);
    ~AubioVoiceAnalyser() override;
    AubioVoiceAnalyser(const AubioVoiceAnalyser&) = delete;
    AubioVoiceAnalyser& operator=(const AubioVoiceAnalyser&) = delete;

    // Opens the module on a worker thread, so the first analysis finds it loaded.
    void prepare() const override;
    // Also fails when the module cannot be opened: the Error names its file and says why,
    // and every later call gives the same Error.
    Result<VoiceFeatures> analyse(const MonoAudio& audio) const override;
    // As VoiceAnalyser's, except that an Error of the module is given as it is, and the file
    // is then not read.
    Result<VoiceFeatures> analyseFile(const std::string& path) const override;

private:
    std::unique_ptr<AubioModule> m_module; // opened at most once
};

} // namespace platform::voice
