// SPDX-License-Identifier: GPL-3.0-or-later
// The voice analysis's aubio module (voice-aubio.so): see AubioFeatures.h. Nothing here
// throws: the functions are called through a C interface.

#include "platform/voice/module/AubioFeatures.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include <aubio/aubio.h>

namespace {

// Binds an aubio del_ function to a unique_ptr, so each object is freed on every return, including
// the -1 returns.
template <typename T, void (*Free)(T*)> struct AubioDeleter {
    void operator()(T* p) const { Free(p); }
};
using Fvec = std::unique_ptr<fvec_t, AubioDeleter<fvec_t, del_fvec>>;
using Cvec = std::unique_ptr<cvec_t, AubioDeleter<cvec_t, del_cvec>>;
using Pitch = std::unique_ptr<aubio_pitch_t, AubioDeleter<aubio_pitch_t, del_aubio_pitch>>;
using Pvoc = std::unique_ptr<aubio_pvoc_t, AubioDeleter<aubio_pvoc_t, del_aubio_pvoc>>;
using Mfcc = std::unique_ptr<aubio_mfcc_t, AubioDeleter<aubio_mfcc_t, del_aubio_mfcc>>;

// Call CALL's HOP samples into IN.
void feed(const voice_aubio_frames& f, std::size_t call, fvec_t* in)
{
    // Call N reads samples N × hop up to (N+1) × hop − 1; with hop 160, call 3 reads samples 480
    // to 639. SAMPLES must therefore hold (skip + frames) × hop floats.
    std::copy_n(f.samples + call * f.hop, f.hop, fvec_get_data(in));
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int voice_aubio_version()
{
    return VOICE_AUBIO_VERSION;
}

__attribute__((visibility("default"))) int voice_aubio_pitch(
    const voice_aubio_frames* f, const char* method, float silenceDb, float* f0, float* confidence)
{
    Pitch pitch(new_aubio_pitch(method, f->window, f->hop, f->sample_rate));
    Fvec in(new_fvec(f->hop));
    Fvec out(new_fvec(1));
    // Any object aubio could not make ends the call before it is used.
    if (!pitch || !in || !out)
        return -1;
    aubio_pitch_set_unit(pitch.get(), "Hz");
    aubio_pitch_set_silence(pitch.get(), silenceDb);
    // The first skip calls only fill the window and their output is discarded; after that, call N
    // writes frame N − skip. With skip 2, call 2 gives frame 0.
    for (std::size_t call = 0; call < f->skip + f->frames; ++call) {
        feed(*f, call, in.get());
        aubio_pitch_do(pitch.get(), in.get(), out.get());
        if (call < f->skip)
            continue;
        // f0 and confidence must each have room for frames floats.
        f0[call - f->skip] = fvec_get_sample(out.get(), 0);
        confidence[call - f->skip] = aubio_pitch_get_confidence(pitch.get());
    }
    return 0;
}

__attribute__((visibility("default"))) int voice_aubio_mfcc(const voice_aubio_frames* f, unsigned bands, unsigned coefficients, float* out)
{
    Pvoc pvoc(new_aubio_pvoc(f->window, f->hop));
    Mfcc mfcc(new_aubio_mfcc(f->window, bands, coefficients, f->sample_rate));
    Fvec in(new_fvec(f->hop));
    Cvec spectrum(new_cvec(f->window));
    Fvec cepstrum(new_fvec(coefficients));
    // coefficients must be at least 1, or the copy range c + 1 to c + coefficients would run
    // backwards.
    if (!pvoc || !mfcc || !in || !spectrum || !cepstrum || coefficients < 1)
        return -1;
    for (std::size_t call = 0; call < f->skip + f->frames; ++call) {
        feed(*f, call, in.get());
        // The phase vocoder runs on the skip calls too, because its window must fill; the mel
        // filter bank only runs on kept frames.
        aubio_pvoc_do(pvoc.get(), in.get(), spectrum.get());
        if (call < f->skip)
            continue;
        aubio_mfcc_do(mfcc.get(), spectrum.get(), cepstrum.get());
        const float* c = fvec_get_data(cepstrum.get());
        // Copies coefficients − 1 floats per frame and moves out on; with 13 coefficients that is
        // 12 per frame, frame after frame.
        out = std::copy(c + 1, c + coefficients, out); // coefficient 0 is dropped
    }
    return 0;
}

__attribute__((visibility("default"))) void voice_aubio_cleanup()
{
    // Safe point in the sequence: each analysis function has already freed its own aubio objects
    // when it returned, so this is called only between calls.
    aubio_cleanup();
}

} // extern "C"

// The program finds these by name and calls them through the types of AubioFeatures.h.
static_assert(std::is_same_v<decltype(&voice_aubio_version), voice_aubio_version_fn>);
// If a signature and its type differ, the module fails to build, rather than being called later
// with the wrong arguments.
static_assert(std::is_same_v<decltype(&voice_aubio_pitch), voice_aubio_pitch_fn>);
static_assert(std::is_same_v<decltype(&voice_aubio_mfcc), voice_aubio_mfcc_fn>);
static_assert(std::is_same_v<decltype(&voice_aubio_cleanup), voice_aubio_cleanup_fn>);
