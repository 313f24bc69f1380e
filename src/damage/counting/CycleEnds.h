#pragma once

#include <cstddef>
#include <cstdint>

#include "damage/counting/IndexedCounting.h"

// Where a counted cycle begins and ends: from the instant of its lower extreme (its peak), the
// search backwards and forwards round the periodic history for the other extreme at the level
// peak + range, within the 0.01 tolerance, then over a run of equal values. Raises 210 (under
// the log name "CPelnoFatigueCountingMethod::CycleEnds") when the range is below 0.01 or the
// instant is not in the history; a count never asks so (see Record of the counting methods).
class CycleEnds {
public:
    // In a history of instants and values: writes the instants where the cycle begins and ends.
    static void Locate(std::int32_t n, const std::int32_t* instants, const double* values, std::int32_t peak,
                       double range, std::int32_t& start, std::int32_t& end);

    // By index, once the index of the peak is known (-1: not in the history).
    static void AtIndex(std::int32_t n, const double* values, std::int32_t p, double range, std::int32_t& start,
                        std::int32_t& end);

    // The start and end indices of the cycle of the given rank in a count by index.
    static void OfCycle(const IndexedHistory& history, IndexedCycles& cycles, std::size_t cycle);
};
