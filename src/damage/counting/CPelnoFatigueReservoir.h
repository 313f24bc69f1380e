#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "damage/counting/CPelnoFatigueCountingMethod.h"

// Reservoir drain of a periodic history (first value equal to the last within 0.01), started
// at its maximum: valleys are drained from the highest to the lowest.
class CPelnoFatigueReservoir : public CPelnoFatigueCountingMethod {
public:
    CPelnoFatigueReservoir() = default;

    std::unique_ptr<CPelnoFatigueCountingMethod> Clone() const override;

    void LoadingCycles(std::int32_t n, const std::int32_t* instants, const double* values, CyclesByInstants& byInstants,
                       CyclesByRange& byRange) const override;

    bool CountsByIndex() const noexcept override { return true; }
    void CountByIndex(const IndexedHistory& history, IndexedCycles& cycles, bool locateEnds) const override;

private:
    struct Valley {
        std::int32_t position;
        double value;
    };

    // The count once the history is known to have 3 records at least and to be periodic.
    void Count(const IndexedHistory& history, bool locateEnds, IndexedCycles& cycles) const;

    // The scratch of a count, reused from one count to the next: one per thread, so that a
    // const call is safe from several threads at once (a count allocates nothing once the
    // thread's scratch has grown to the history's size).
    struct Workspace;
    static Workspace& ThreadWorkspace();
};
