#include "damage/counting/CPelnoFatigueRainFlow.h"

#include <cmath>
#include <cstddef>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/MethodLogName.h"
#include "damage/counting/StressTolerance.h"
#include "damage/counting/TurningPoints.h"

namespace {

const MethodLogName& Log()
{
    static const MethodLogName log("CPelnoFatigueRainFlow::LoadingCycles");
    return log;
}

// Of the window of four points a b c d, whether |b - a| + 0.01 or |d - c| + 0.01 is below the
// range |c - b|: both are compared in any case, for one branch taken or not at random.
inline bool OuterRangeSmaller(const double* window, double range) noexcept
{
#if defined(__SSE2__)
    // Loaded one by one: a point just pushed is read back from the store without waiting.
    const __m128d ac = _mm_set_pd(window[2], window[0]);
    const __m128d bd = _mm_set_pd(window[3], window[1]);
    const __m128d outer = _mm_sub_pd(bd, ac);  // b - a, d - c
    const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), outer);
    const __m128d slack = _mm_add_pd(magnitude, _mm_set1_pd(kStressTolerance));
    return _mm_movemask_pd(_mm_cmplt_pd(slack, _mm_set1_pd(range))) != 0;
#else
    return std::fabs(window[1] - window[0]) + kStressTolerance < range ||
           std::fabs(window[3] - window[2]) + kStressTolerance < range;
#endif
}

}  // namespace

struct CPelnoFatigueRainFlow::Workspace {
    LoadingScratch loading;
    std::vector<std::int32_t> pointIndices;
    std::vector<double> pointValues;
    std::vector<std::int32_t> keptIndices;
    std::vector<double> keptValues;
    std::vector<std::int32_t> stackIndices;
    std::vector<double> stackValues;
    std::vector<std::int32_t> residueIndices;
    std::vector<double> residueValues;
};

CPelnoFatigueRainFlow::Workspace& CPelnoFatigueRainFlow::ThreadWorkspace()
{
    thread_local Workspace workspace;
    return workspace;
}

std::unique_ptr<CPelnoFatigueCountingMethod> CPelnoFatigueRainFlow::Clone() const
{
    return std::make_unique<CPelnoFatigueRainFlow>();
}

void CPelnoFatigueRainFlow::LoadingCycles(std::int32_t n, const std::int32_t* instants, const double* values,
                                          CyclesByInstants& byInstants, CyclesByRange& byRange) const
{
    const MethodLogName& log = Log();
    Guarded(log, [&] {
        if (n < 3) {
            log.Raise(ErrorCode::HistoryTooShort);
        }
        CountIntoCollections(
            n, instants, values, byInstants, byRange, ThreadWorkspace().loading,
            [this](const IndexedHistory& history, IndexedCycles& cycles) { Count(history, true, cycles); });
    });
}

void CPelnoFatigueRainFlow::CountByIndex(const IndexedHistory& history, IndexedCycles& cycles, bool locateEnds) const
{
    const MethodLogName& log = Log();
    Guarded(log, [&] {
        if (history.n < 3) {
            log.Raise(ErrorCode::HistoryTooShort);
        }
        cycles.count = 0;
        cycles.Reserve(static_cast<std::size_t>(history.n) + 2);  // as many as a count gives
        Count(history, locateEnds, cycles);
    });
}

std::int32_t CPelnoFatigueRainFlow::FourPointPass(const double* pointValues, const std::int32_t* pointIndices,
                                                  std::int32_t count, const IndexedHistory& history, bool locateEnds,
                                                  IndexedCycles& cycles) const
{
    Workspace& w = ThreadWorkspace();
    // The points not yet paired off, as a stack: each new point is pushed, then the window of
    // the last four is tested again and again. Its two inner points close a cycle unless one of
    // the outer ranges is smaller than the inner one by more than 0.01; the cycle's points go
    // and the window moves back onto the new junction.
    if (!locateEnds) {
        return FourPointPassUnlocated(pointValues, pointIndices, count, history, cycles);
    }
    double* v = w.stackValues.data() + kStackBelow;
    std::int32_t* at = w.stackIndices.data();
    std::int32_t size = 0;
    for (std::int32_t q = 0; q < count; ++q) {
        v[size] = pointValues[q];
        at[size] = pointIndices[q];
        ++size;
        while (size >= 4) {
            const double range = std::fabs(v[size - 2] - v[size - 3]);
            if (OuterRangeSmaller(v + size - 4, range)) {
                break;
            }
            // The peak of the cycle is the lower of its two points (chosen without a branch).
            const std::int32_t peak = at[size - 3 + (v[size - 3] <= v[size - 2] ? 0 : 1)];
            Record(history, history.firstIndex[peak], range, locateEnds, cycles);
            v[size - 3] = v[size - 1];
            at[size - 3] = at[size - 1];
            size -= 2;
        }
    }
    return size;
}

std::int32_t CPelnoFatigueRainFlow::FourPointPassUnlocated(const double* pointValues, const std::int32_t* pointIndices,
                                                           std::int32_t count, const IndexedHistory& history,
                                                           IndexedCycles& cycles) const
{
    Workspace& w = ThreadWorkspace();
    // The pass of the searches, where it is most of the time: room made at once for every
    // cycle the points can give (half of them), the arrays held in locals, and each cycle
    // written into the next free row, which is kept when the range is 0.01 at least. The new
    // point and the three points on top of the stack stay in registers while the window is
    // tested (the point goes onto the stack once no cycle closes in front of it), so that a
    // window after a push is tested without reading the stack back.
    cycles.Reserve(cycles.count + static_cast<std::size_t>(count) / 2 + 1);
    double* const v = w.stackValues.data() + kStackBelow;
    std::int32_t* const at = w.stackIndices.data();
    std::int32_t* const peaks = cycles.peaks.data();
    double* const ranges = cycles.ranges.data();
    const std::int32_t* const firstIndex = history.firstIndex;
    std::size_t kept = cycles.count;
    std::int32_t size = 0;  // points on the stack
    // The last three of them, v[size - 3], v[size - 2], v[size - 1], where there are as many.
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    // Once the three points at the bottom of the stack have an inner range not above the outer
    // one by more than 0.01, every window of the pass has: a window stays open only for its
    // right-hand range, smaller than its inner one by more than 0.01, and that inner range is
    // then the outer one of the next window, above its inner range. Then only the right-hand
    // range is tested, until a bottom that is not such; the rest of the pass tests both.
    std::int32_t q = 0;
    const auto pass = [&](auto leftHolds) {
        for (; q < count; ++q) {
            const double d = pointValues[q];
            while (size >= 3) {
                const double range = std::fabs(c - b);
                if constexpr (decltype(leftHolds)::value) {
                    if (std::fabs(d - c) + kStressTolerance < range) break;
                } else {
                    const double window[4] = {a, b, c, d};
                    if (OuterRangeSmaller(window, range)) break;
                }
                // The peak of the cycle is the lower of its two points (chosen without a branch).
                peaks[kept] = firstIndex[at[size - 2 + (b <= c ? 0 : 1)]];
                ranges[kept] = range;
                kept += range >= kStressTolerance ? 1 : 0;
                size -= 2;
                c = a;
                a = v[size - 3];
                b = v[size - 2];
            }
            if constexpr (decltype(leftHolds)::value) {
                if (size == 2 && std::fabs(c - b) + kStressTolerance < std::fabs(d - c))
                    return;  // the new bottom b c d
            }
            v[size] = d;
            at[size] = pointIndices[q];
            ++size;
            a = b;
            b = c;
            c = d;
        }
    };
    pass(std::true_type {});
    pass(std::false_type {});
    cycles.count = kept;
    return size;
}

void CPelnoFatigueRainFlow::Count(const IndexedHistory& history, bool locateEnds, IndexedCycles& cycles) const
{
    Workspace& w = ThreadWorkspace();
    const std::int32_t n = history.n;
    const double* values = history.values;

    // The turning points, 0-based.
    const std::size_t size = static_cast<std::size_t>(n);
    if (w.stackValues.size() < 2 * size + 2 + kStackBelow) {
        w.stackValues.resize(2 * size + 2 + kStackBelow);
        w.stackIndices.resize(2 * size + 2);
    }
    if (w.pointValues.size() < size) {
        w.pointIndices.resize(size);
        w.pointValues.resize(size);
        w.keptIndices.resize(size);
        w.keptValues.resize(size);
    }
    std::int32_t* pointIndices = w.pointIndices.data();
    double* pointValues = w.pointValues.data();
    const std::int32_t k =
        TurningPoints(values, n, pointValues, pointIndices, w.keptValues.data(), w.keptIndices.data());
    if (k < 3) {
        return;
    }

    const std::int32_t left = FourPointPass(pointValues, pointIndices, k, history, locateEnds, cycles);

    // The residue, counted twice in a row; how the two copies join depends on the slopes at its
    // ends and across the wrap from its last point back to its first.
    //
    // Equal neighbours at either end (a cycle removed between two points of the same value) are
    // merged as a flat, the later staying: a zero step turns nowhere, and would leave the slopes
    // at the junction without a sign. Two points that differ always give the slopes a sign; the
    // signs are compared, not multiplied, so that slopes of tiny size cannot round their product
    // to zero. Fewer than 2 points left (all of one value) close no cycle.
    double* rv = w.stackValues.data() + kStackBelow;
    std::int32_t* ri = w.stackIndices.data();
    std::int32_t r = left;
    while (r >= 2 && rv[1] == rv[0]) {
        ++rv;
        ++ri;
        --r;
    }
    while (r >= 2 && rv[r - 1] == rv[r - 2]) {
        rv[r - 2] = rv[r - 1];  // the later point takes the earlier's place
        ri[r - 2] = ri[r - 1];
        --r;
    }
    if (r < 2) {
        return;
    }
    const double first = rv[1] - rv[0];
    const double lastSlope = rv[r - 1] - rv[r - 2];
    const double wrap = rv[0] - rv[r - 1];
    const bool firstRises = first > 0.0;
    const bool lastRises = lastSlope > 0.0;
    const bool wrapTurns = wrap != 0.0 && (wrap > 0.0) != lastRises;  // the last point turns
    if (w.residueValues.size() < 2 * static_cast<std::size_t>(r) + 1) {
        w.residueIndices.resize(2 * static_cast<std::size_t>(r) + 1);
        w.residueValues.resize(2 * static_cast<std::size_t>(r) + 1);
    }
    std::int32_t* di = w.residueIndices.data();
    double* dv = w.residueValues.data();
    std::int32_t length = 0;
    // Residue points from..to, counted from 1.
    const auto append = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t j = from; j <= to; ++j) {
            di[length] = ri[j - 1];
            dv[length] = rv[j - 1];
            ++length;
        }
    };
    // The residue V[1..r] read as a loop, V[r] followed by V[1]: each copy keeps the points where
    // the loop turns, and drops at the junction a point on a monotonic run through it.
    //  - first and last slopes alike: V[1] turns in the loop exactly when V[r] does (the wrap
    //    then goes against the last slope): V[1..r], V[1..r]; otherwise neither turns and both
    //    go at the junction: V[1..r-1], V[2..r];
    //  - first and last slopes opposite, last point equal to the first: V[1] and V[r] are one
    //    point of the loop, which turns: V[1..r], V[2..r];
    //  - opposite, the wrap going on along the last slope: V[r] does not turn, V[1] does:
    //    V[1..r-1], V[1..r];
    //  - opposite, the wrap turning back: V[r] turns, V[1] does not: V[1..r], V[2..r].
    // This holds for a history whose last value differs from its first. For a closed history
    // (last value equal to the first, as every series of the searches) the former table stays,
    // to the instants: V[1..r], V[2..r] for opposite slopes whose wrap goes on along the last
    // one, and V[1..r-1], V[1..r-1], V[1] for opposite slopes whose wrap turns back. There the
    // first point of the residue can differ from the last only by the merge of a flat at the
    // start of the history: both lie within 0.01 of the history's first value, so the point the
    // former table keeps at the junction is within 0.01 of the one that turns.
    const bool closed = values[0] == values[n - 1];
    if (firstRises == lastRises) {
        if (wrapTurns) {
            append(1, r);
            append(1, r);
        } else {
            append(1, r - 1);
            append(2, r);
        }
    } else if (closed ? !wrapTurns : (wrap == 0.0 || wrapTurns)) {
        append(1, r);
        append(2, r);
    } else if (closed) {
        append(1, r - 1);
        append(1, r - 1);
        append(1, 1);
    } else {
        append(1, r - 1);
        append(1, r);
    }

    // The second pass. Its first copy closes nothing (every window of the residue stayed open
    // in the first pass, and the copy's windows are the residue's own or fewer); the second
    // copy closes the cycles of the loop. Without the tolerance the points left are the residue
    // again; a cycle closed within the tolerance (an outer range up to 0.01 below the inner
    // one) can leave a few more or fewer. What is left is not counted, whatever its length.
    FourPointPass(dv, di, length, history, locateEnds, cycles);
}
