// SPDX-License-Identifier: GPL-3.0-or-later
#include "study/compare/TimeWarp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace study::compare {
namespace {

// One byte is recorded per banded cell, so the traceback can walk the best path back.
enum Move : std::uint8_t { Diagonal, FromModel, FromTake }; // which neighbour a cell was reached from

double distance(const float* a, const float* b, std::size_t dimensions)
{
    double sum = 0.0;
    for (std::size_t k = 0; k < dimensions; ++k) {
        const double d = static_cast<double>(a[k]) - b[k];
        sum += d * d;
    }
    return std::sqrt(sum);
}

// The take frames row I of the band covers: [first, last].
struct Row {
    int first = 0;
    int last = 0;
};

// Each model frame i gets a window of take frames around the line from (0, 0) to (n − 1, m − 1).
// Example: n = 100 and m = 60 give width 30 and slope 59/99. Row 50 centres near 29.8 and spans
// floor(−0.2) → 0 to ceil(59.8) → 59.
std::vector<Row> band(int n, int m)
{
    const double width = std::max<double>(TimeWarp::kMinBandFrames, std::ceil(TimeWarp::kBandFraction * std::max(n, m)));
    // With a single model frame the slope and centre are 0. The widening of the last row then
    // makes that row cover all take frames.
    const double slope = n > 1 ? static_cast<double>(m - 1) / (n - 1) : 0.0;
    std::vector<Row> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double centre = n > 1 ? i * slope : 0.0;
        rows[static_cast<std::size_t>(i)].first = std::max(0, static_cast<int>(std::floor(centre - width)));
        rows[static_cast<std::size_t>(i)].last = std::min(m - 1, static_cast<int>(std::ceil(centre + width)));
    }
    // This keeps the end cell (n − 1, m − 1) inside the band whatever the rounding. Row 0 always
    // starts at 0, so (0, 0) is inside too.
    rows.back().last = m - 1; // a single model frame meets every take frame
    // Each row must reach back to where the row before ended, or no step joins them.
    for (std::size_t i = 1; i < rows.size(); ++i)
        rows[i].first = std::min(rows[i].first, rows[i - 1].last + 1);
    return rows;
}

} // namespace

TimeWarp::Alignment TimeWarp::align(std::span<const float> model, std::span<const float> take, std::size_t dimensions)
{
    // Zero dimensions give zero frames and an empty result. A trailing partial frame is dropped by
    // the integer division.
    const int n = dimensions ? static_cast<int>(model.size() / dimensions) : 0;
    const int m = dimensions ? static_cast<int>(take.size() / dimensions) : 0;
    Alignment result;
    if (n == 0 || m == 0)
        return result;

    const std::vector<Row> rows = band(n, m);
    constexpr double kUnreached = std::numeric_limits<double>::infinity();
    // Cost of the best path to each cell of the previous and the current row (indexed by take
    // frame), and for every banded cell the move that reached it.
    std::vector<double> previous(static_cast<std::size_t>(m), kUnreached), current(static_cast<std::size_t>(m), kUnreached);
    // Move storage for each row is sized to its band only and indexed by j − row.first.
    std::vector<std::vector<Move>> moves(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Row row = rows[static_cast<std::size_t>(i)];
        std::vector<Move>& rowMoves = moves[static_cast<std::size_t>(i)];
        rowMoves.resize(static_cast<std::size_t>(row.last - row.first + 1));
        // Cells outside this row's band must read as unreached when the next row looks up.
        std::fill(current.begin(), current.end(), kUnreached);
        for (int j = row.first; j <= row.last; ++j) {
            const double d
                = distance(&model[static_cast<std::size_t>(i) * dimensions], &take[static_cast<std::size_t>(j) * dimensions], dimensions);
            double best = kUnreached;
            Move move = Diagonal;
            if (i == 0 && j == 0) {
                best = d;
            } else {
                // The comparisons are strict, so on a tie the diagonal beats FromModel, which
                // beats FromTake. Unreached (infinite) neighbours never win.
                if (i > 0 && j > 0 && previous[static_cast<std::size_t>(j - 1)] + 2 * d < best) {
                    best = previous[static_cast<std::size_t>(j - 1)] + 2 * d;
                    move = Diagonal;
                }
                if (i > 0 && previous[static_cast<std::size_t>(j)] + d < best) {
                    best = previous[static_cast<std::size_t>(j)] + d;
                    move = FromModel;
                }
                // current[j − 1] was computed earlier in this row, since j ascends. Outside the
                // band it is still infinite from the fill.
                if (j > 0 && current[static_cast<std::size_t>(j - 1)] + d < best) {
                    best = current[static_cast<std::size_t>(j - 1)] + d;
                    move = FromTake;
                }
            }
            current[static_cast<std::size_t>(j)] = best;
            rowMoves[static_cast<std::size_t>(j - row.first)] = move;
        }
        // After the swap, previous holds row i for the next row.
        std::swap(previous, current);
    }

    // Back from the last cell along the recorded moves.
    int i = n - 1, j = m - 1;
    // The traceback sums plain distances, so meanDistance is the unweighted mean per matched pair.
    // It is not the DP cost, which counts diagonals twice.
    double total = 0.0;
    for (;;) {
        result.path.push_back({ i, j });
        total += distance(&model[static_cast<std::size_t>(i) * dimensions], &take[static_cast<std::size_t>(j) * dimensions], dimensions);
        if (i == 0 && j == 0)
            break;
        // Every cell on the traced path lies inside its row's band, so the index is within
        // rowMoves.
        const Move move = moves[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - rows[static_cast<std::size_t>(i)].first)];
        // A Diagonal move steps back in both sequences, FromModel only in the model and FromTake
        // only in the take.
        if (move != FromTake)
            --i;
        if (move != FromModel)
            --j;
    }
    // The path was collected from the end, so it is reversed to run from (0, 0).
    std::reverse(result.path.begin(), result.path.end());
    // The path holds at least the end cell here, so the division is by a nonzero count.
    result.meanDistance = total / static_cast<double>(result.path.size());
    return result;
}

WarpPath TimeWarp::straight(WarpStep from, WarpStep to)
{
    const int da = to.model - from.model;
    const int db = to.take - from.take;
    // The longer axis advances one frame per step. The shorter one advances by at most one. FROM
    // equal to TO gives a single step.
    const int steps = std::max(da, db);
    WarpPath path;
    path.reserve(static_cast<std::size_t>(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
        // Example: from (0, 0) to (2, 5) takes 5 steps. The model frames round to 0, 0, 1, 1, 2,
        // 2, giving (0,0) (0,1) (1,2) (1,3) (2,4) (2,5).
        const int a = steps ? static_cast<int>(std::lround(static_cast<double>(k) * da / steps)) : 0;
        const int b = steps ? static_cast<int>(std::lround(static_cast<double>(k) * db / steps)) : 0;
        path.push_back({ from.model + a, from.take + b });
    }
    return path;
}

} // namespace study::compare
