#include "model/CycleDamageLine.h"

#include <cmath>

// Why the line is above every cycle's damage.
//
// Both S-N curves are made of pieces in the corrected range x = r / factor:
//   - unlimited life: x at or below the cut-off limit DC, or below the endurance limit DD while
//     the second slope does not apply (that depends on the largest range alone): d = e, with
//     e = 1 / 1000000000;
//   - second slope, DC < x < DD when it applies: N = trunc(Q2(x));
//   - first slope, x >= DD: N = trunc(Q1(x));
// N kept within 1 .. 2147483647 (a count above the top gives a damage below e).
// On each slope g = 1 / Q is increasing in x and (g(x) - e) / x does not decrease:
//   - fatigue classes, g = x^m / C with m > 1: d/dx of (g - e) / x is ((m - 1) g + e) / x^2 > 0;
//   - unwelded first slope, g = ((x - b) / 46000)^2 with b = 0.63 Rm - 11.5 > 20 (Rm > 50) and
//     x >= DD = b + 32.5: the derivative is ((x - b)(x + b) / 46000^2 + e) / x^2 > 0;
//   - unwelded second slope, g = (x / K)^10 / 2000000: a power above 1, as above.
// Let X = largest / factor, and h the largest of 0, (d(largest) - e) / largest, and, when the
// second slope applies while X >= DD, (g2(DD) - e) / (DD factor) (g2 continued up to DD). For a
// range r <= largest (x <= X; a counted range is the difference of two values of the series,
// which lie in [0, largest], so it cannot exceed largest once rounded):
//   - unlimited piece, or a damage below e: d <= e <= e + r h;
//   - x on the piece of X: (g(x) - e) / r <= (g(X) - e) / largest <= (d(largest) - e) / largest
//     (truncation only lowers N), so g(x) <= e + r h;
//   - x on the second slope, X on the first: (g2(x) - e) / r <= (g2(DD) - e) / (DD factor), so
//     again g(x) <= e + r h. (The jump at DD may go either way: on the unwelded curve the
//     rounded constant 21.0269 puts the second slope up to 2.3e-6 above the first there, and a
//     class's constants are free; taking the end of the second slope covers both.)
// The truncation of N: N = trunc(Q) >= Q - 1, so 1 / N <= g / (1 - 1/Q) <= g (1 + 2 / Q) for
// Q >= 2; on every piece met Q is at least the count at its right end (Q decreases in x), and
// q, the smallest of those counts, is required to be 16 at least. Hence for every cycle
//     d(r) <= sigma (e + r h),  sigma = (1 + 2 / q)(1 + slack),
// the slack covering the rounding of the curve's operations (x = r / factor, the quotients,
// the powers), of e, and of the line's own operations, each within a few units of the last
// place relative: the curves pass 1e-9 at least (more for large exponents).
double CycleDamageLine::Unlimited() noexcept
{
    return 1.0 / 1000000000.0;
}

bool CycleDamageLine::Build(double largest, std::int32_t countAtLargest, bool secondEnd, double endRange,
                            double endQuotient, double slack, CycleDamageLine& line) noexcept
{
    if (!(largest > 0.0) || !std::isfinite(largest) || !(slack >= 1e-12) || !std::isfinite(slack)) return false;
    double q = static_cast<double>(countAtLargest);
    const double e = Unlimited();
    const double atLargest = 1.0 / q;
    double h = (atLargest - e) / largest;
    if (secondEnd) {
        if (!(endRange > 0.0) || !std::isfinite(endRange) || !(endQuotient > 0.0) || !std::isfinite(endQuotient)) {
            return false;
        }
        if (endQuotient < q) q = endQuotient;
        const double atEnd = (1.0 / endQuotient - e) / endRange;
        if (atEnd > h) h = atEnd;
    }
    if (!(q >= 16.0)) return false;
    if (!(h > 0.0)) h = 0.0;
    const double sigma = (1.0 + 2.0 / q) * (1.0 + slack);
    line.base = sigma * e;
    line.slope = sigma * h;
    return std::isfinite(line.slope);
}
