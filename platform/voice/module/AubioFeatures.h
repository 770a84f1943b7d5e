// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The C interface of the voice analysis's aubio module (voice-aubio.so): the pitch track and
// the MFCC of a signal already resampled and laid out in frames, the only parts of the
// analysis that call aubio. The module stands alone so that aubio, and the FFmpeg libraries
// it links, are loaded when the analysis is first needed (with dlopen, by AubioModule) rather
// than at program start. The program and the module are built and installed together; the
// program refuses a module whose voice_aubio_version() differs from VOICE_AUBIO_VERSION.
//
// The functions are not safe to call at once from several threads (aubio_cleanup frees what
// every aubio object of the process shares): callers serialise them.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Raised whenever a function below changes its meaning.
#define VOICE_AUBIO_VERSION 1

// A signal laid out for a sliding window of WINDOW samples that moves on by HOP samples a
// call: SAMPLES holds (SKIP + FRAMES) × HOP samples. The first SKIP calls only fill the
// window; each later call gives one frame.
struct voice_aubio_frames {
    const float* samples;
    size_t skip;
    size_t frames;
    unsigned window;
    unsigned hop;
    unsigned sample_rate;
};

// The version of this interface the module was built with.
typedef int (*voice_aubio_version_fn)(void);
// Each frame's fundamental frequency in Hz (into F0) and aubio's confidence in it (into
// CONFIDENCE), FRAMES floats each, by aubio's pitch method METHOD with its silence threshold
// at SILENCE_DB. 0, or -1 when aubio cannot set the analysis up.
typedef int (*voice_aubio_pitch_fn)(
    const struct voice_aubio_frames* in, const char* method, float silence_db, float* f0, float* confidence);
// Each frame's mel-frequency cepstral coefficients 1 to COEFFICIENTS − 1 (of BANDS mel bands,
// on aubio's phase vocoder): FRAMES × (COEFFICIENTS − 1) floats into OUT, frame after frame.
// 0, or -1 when aubio cannot set the analysis up.
typedef int (*voice_aubio_mfcc_fn)(const struct voice_aubio_frames* in, unsigned bands, unsigned coefficients, float* out);
// Frees what aubio keeps in common (FFT plans): once the objects of a call are gone.
typedef void (*voice_aubio_cleanup_fn)(void);

#ifdef __cplusplus
}
#endif
