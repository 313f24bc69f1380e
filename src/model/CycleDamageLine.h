#pragma once

#include <cstdint>

// A straight line above the damage 1/N of every cycle that an S-N curve can be asked for when
// the largest range of the count is `largest`: for every range r in [0, largest],
//     1 / N(r, largest, factor) <= base + slope * r.
// The searches bound the damage of a whole count with it (one line per count, the sum of the
// ranges and the number of cycles bounded by the counting). Build gives the line from what a
// curve knows of itself; the reasoning that makes it a true upper line is written beside it.
struct CycleDamageLine {
    double base = 0.0;
    double slope = 0.0;

    // The damage of an unlimited life, 1 / 1000000000, as the curves give it.
    static double Unlimited() noexcept;

    // largest: the largest range (> 0, finite); countAtLargest: N(largest, largest, factor),
    // the integer count the curve gives for it; secondEnd: whether the second slope applies to
    // the ranges below the endurance limit while largest / factor reaches it, in which case
    // endRange is the endurance limit times factor and endQuotient a lower value of the second
    // slope's quotient N at the endurance limit (not truncated); slack: a relative margin for
    // the rounding of the curve's own operations (at least 1e-12). Returns false when no line
    // is given (a count below 16 where truncation weighs, or values that are not finite).
    static bool Build(double largest, std::int32_t countAtLargest, bool secondEnd, double endRange, double endQuotient,
                      double slack, CycleDamageLine& line) noexcept;
};
