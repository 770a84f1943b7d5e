// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace study::compare {

// One step of a warping path: model frame `model` is matched with take frame `take`.
struct WarpStep {
    int model = 0;
    int take = 0;
    bool operator==(const WarpStep&) const = default;
};
using WarpPath = std::vector<WarpStep>;

// Dynamic time warping of two sequences of feature vectors (DIMENSIONS floats a frame, frame
// after frame).
//
// - Distance between two frames: Euclidean distance of their vectors.
// - Steps: (1, 0), (0, 1) and (1, 1), the diagonal one weighted twice (the symmetric form, so
//   a path's cost does not favour diagonal short cuts); no slope limit beyond the band.
// - Band: only cells within kBandFraction of the longer sequence's length (at least
//   kMinBandFrames) of the straight line from the first cell to the last are searched, which
//   keeps the work near n × m × 2 × kBandFraction and rules out wild paths. The band is always
//   wide enough for a path to exist.
//
// The path runs from (0, 0) to (n − 1, m − 1), each step moving one frame on in one
// sequence or both: monotone and without gaps. Either sequence empty gives an empty path.
class TimeWarp {
public:
    static constexpr double kBandFraction = 0.3;
    static constexpr int kMinBandFrames = 20;

    struct Alignment {
        WarpPath path;
        // The mean distance between the frames the path matches (over all its steps).
        double meanDistance = 0.0;
    };

    static Alignment align(std::span<const float> model, std::span<const float> take, std::size_t dimensions);

    // A straight monotone path from FROM to TO (both included), as close to the line between
    // them as whole frames allow. TO must not lie before FROM in either sequence.
    static WarpPath straight(WarpStep from, WarpStep to);
};

} // namespace study::compare
