/*
 * Inserts counted cycles by binary search into an array sorted by their instants, turning away
 * duplicates.
 */
#include "damage/counting/CyclesByInstants.h"

#include <algorithm>

namespace {

bool EarlierInstants(const LoadingCycle& left, const LoadingCycle& right) noexcept
{
    if (left.Peak != right.Peak) {
        return left.Peak < right.Peak;
    }
    if (left.Start != right.Start) {
        return left.Start < right.Start;
    }
    return left.End < right.End;
}

}  // namespace

bool CyclesByInstants::insert(const LoadingCycle& cycle)
{
    const auto place = std::lower_bound(cycles_.begin(), cycles_.end(), cycle, EarlierInstants);
    // The place is not earlier than the cycle; if the cycle is not earlier than the place either,
    // all three instants match.
    if (place != cycles_.end() && !EarlierInstants(cycle, *place)) {
        return false;
    }
    cycles_.insert(place, cycle);
    return true;
}
