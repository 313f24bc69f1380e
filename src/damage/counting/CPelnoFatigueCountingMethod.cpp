/*
 * Supports the cycle counting. It builds an index that maps each point of a loading history to the
 * first point with the same instant, and it turns cycles counted on positions back into cycles on
 * instants, stored in two collections, one ordered by instants and one by range. Indexed must run
 * before any counting on positions, and Insert after it.
 */
#include "damage/counting/CPelnoFatigueCountingMethod.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/MethodLogName.h"
#include "damage/counting/StressTolerance.h"

void CPelnoFatigueCountingMethod::InstantIndex::Build(std::int32_t n, const std::int32_t* instants)
{
    n_ = n;
    instants_ = instants;
    direct_ = false;
    if (n <= 0) {
        return;
    }
    std::int64_t lowest = instants[0];
    std::int64_t highest = instants[0];
    for (std::int32_t k = 1; k < n; ++k) {
        lowest = std::min<std::int64_t>(lowest, instants[k]);
        highest = std::max<std::int64_t>(highest, instants[k]);
    }
    // A direct table is used only when the span of instants is below 4·n + 64 slots; otherwise
    // First falls back to a linear scan.
    if (highest - lowest >= 4 * static_cast<std::int64_t>(n) + 64) {
        return;
    }
    lowest_ = lowest;
    direct_ = true;
    first_.assign(static_cast<std::size_t>(highest - lowest + 1), -1);
    // Filling from the end lets the lowest position of a repeated instant win. For example,
    // instants {10, 12, 10} give first_[0] = 0 and first_[2] = 1.
    for (std::int32_t k = n - 1; k >= 0; --k) {
        first_[static_cast<std::size_t>(instants[k] - lowest)] = k;
    }
}

std::int32_t CPelnoFatigueCountingMethod::InstantIndex::First(std::int32_t instant) const noexcept
{
    if (direct_) {
        const std::int64_t slot = instant - lowest_;
        if (slot < 0 || slot >= static_cast<std::int64_t>(first_.size())) {
            return -1;
        }
        return first_[static_cast<std::size_t>(slot)];
    }
    for (std::int32_t k = 0; k < n_; ++k) {
        if (instants_[k] == instant) {
            return k;
        }
    }
    // An instant absent from the history gives -1, in both modes.
    return -1;
}

void CPelnoFatigueCountingMethod::CountByIndex(const IndexedHistory&, IndexedCycles&, bool) const
{
    static const MethodLogName log("CPelnoFatigueCountingMethod::CountByIndex");
    // The base class counts nothing and always raises.
    log.Raise(ErrorCode::Unknown);
}

IndexedHistory CPelnoFatigueCountingMethod::Indexed(std::int32_t n, const std::int32_t* instants, const double* values,
                                                    LoadingScratch& scratch)
{
    scratch.index.Build(n, instants);
    scratch.firstIndex.resize(static_cast<std::size_t>(n));
    for (std::int32_t k = 0; k < n; ++k) {
        // Duplicate instants share the position of their first occurrence; {10, 12, 10} gives {0,
        // 1, 0}. The history points into scratch, so scratch must outlive it.
        scratch.firstIndex[static_cast<std::size_t>(k)] = scratch.index.First(instants[k]);
    }
    IndexedHistory history;
    history.n = n;
    history.values = values;
    history.firstIndex = scratch.firstIndex.data();
    return history;
}

void CPelnoFatigueCountingMethod::Insert(const IndexedCycles& cycles, const std::int32_t* instants,
                                         CyclesByInstants& byInstants, CyclesByRange& byRange)
{
    for (std::size_t k = 0; k < cycles.count; ++k) {
        LoadingCycle cycle;
        // Peak, start and end are positions in the history; they are mapped back to instants
        // before storing.
        cycle.Peak = instants[cycles.peaks[k]];
        cycle.Start = instants[cycles.starts[k]];
        cycle.End = instants[cycles.ends[k]];
        cycle.Range = cycles.ranges[k];
        byInstants.insert(cycle);
        byRange.insert(cycle);
    }
}
