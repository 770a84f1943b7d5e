// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace study::compare {

// How alike a take is to its model, from 0 to 100, and the parts it is made of.
//
// figure = round(100 × (kSoundWeight × sound + kMelodyWeight × melody)), where
// - sound (0..1) says how well the take's sounds line up with the model's: the mean spectral
//   (MFCC) distance between the frames the alignment matches, mapped linearly from
//   kSoundGoodDistance (1) to kSoundPoorDistance (0). Saying other words, or mumbling, raises
//   it; saying the same words slower or faster does not, as the alignment absorbs tempo.
// - melody (0..1) says how well the pitch contours agree, each in semitones from its
//   speaker's own median, over the model frames voiced in both:
//     melody = coverage × (kAgreementShare × agreement + (1 − kAgreementShare) × max(0, correlation))
//   agreement = 1 − mean |model − take| / kPoorSemitoneDifference (floored at 0), correlation
//   the Pearson correlation of the two contours, coverage the share of the model's voiced
//   frames where the take is voiced too (a whispered or silent take has no melody to compare).
//   With fewer than kFewestCommonFrames frames voiced in both, melody is 0; when the model
//   itself has fewer voiced frames than that, there is no melody to follow and the figure is
//   round(100 × sound).
struct Similarity {
    static constexpr double kSoundWeight = 0.4;
    static constexpr double kMelodyWeight = 0.6;
    static constexpr double kSoundGoodDistance = 1.5;
    static constexpr double kSoundPoorDistance = 5.0;
    static constexpr double kAgreementShare = 0.5;
    static constexpr double kPoorSemitoneDifference = 4.0;
    static constexpr int kFewestCommonFrames = 10;

    double meanDistance = 0.0; // mean aligned MFCC distance
    double meanSemitoneDifference = 0.0; // over frames voiced in both; 0 when none
    double correlation = 0.0; // of the contours over those frames; 0 when undefined
    double coverage = 0.0; // 0..1
    double sound = 0.0; // 0..1
    double melody = 0.0; // 0..1
    int figure = 0; // 0..100

    // MODEL and TAKE: contours on the model's frames (PitchContour::kNoPitch where unvoiced),
    // taken into account from frame FIRST to LAST (the model's speech); MEAN_DISTANCE as above.
    static Similarity measure(double meanDistance, const std::vector<float>& model, const std::vector<float>& take, int first, int last);
};

} // namespace study::compare
