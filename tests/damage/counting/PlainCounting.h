/*
 * Both counting methods turn the history into 1-based arrays of kept points, with slot 0 unused.
 * RainFlow drops flats and equal neighbours, keeps the sign changes, and runs FourPoint over them.
 * It then joins two copies of the residue and runs FourPoint again. Reservoir reduces the records
 * by the step rule, rotates them to start at the highest point, and pairs each valley with its
 * lower free neighbouring peak. Both methods report cycles through Record, which uses EndsOf to
 * fill both collections, and they signal a refused history by throwing CountError.
 */
#pragma once

// The two counting methods written plainly, step after step, for comparison with the program's
// methods: copies of the arrays, a linear search of each instant, linear scans of the history
// for the ends of every cycle, the turning points shifted in place when a cycle is removed, and
// a linear walk for the neighbours of each valley. Errors are reported by code only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "damage/counting/CyclesByInstants.h"
#include "damage/counting/CyclesByRange.h"

namespace plain {

// Thrown with 220 for fewer than three records, 460 for open ends in Reservoir, and 210 for a bad
// range, a missing peak or an unpaired valley.
struct CountError {
    int code;
};

// Finds the cycle's bounds around its low point: the level is the low value plus the range, and
// the search walks outward until it meets that level. For example, with values {3, 0, 3}, instants
// {0, 1, 2}, peak 1 and range 3, the level is 3, so start is 0 and end is 2.
inline void EndsOf(const std::vector<std::int32_t>& instants, const std::vector<double>& values, std::int32_t peak,
                   double range, std::int32_t& start, std::int32_t& end)
{
    const std::int32_t n = static_cast<std::int32_t>(values.size());
    std::int32_t p = 0;
    while (p < n && instants[static_cast<std::size_t>(p)] != peak) ++p;
    // A NaN range fails this test too, so it also throws 210.
    if (!(range >= 0.01) || p == n) throw CountError {210};
    const auto v = [&](std::int32_t j) { return values[static_cast<std::size_t>(j)]; };
    const double level = v(p) + range;
    std::int32_t s = p;
    std::int32_t j = p;
    // The walk is circular, wrapping at both ends, and is bounded by n visits so that it stops
    // even when no record ends it.
    for (std::int32_t visit = 0; visit < n; ++visit) {
        j = (j == 0) ? n - 1 : j - 1;
        if (std::fabs(level - v(j)) < 0.01) {
            s = j;
            break;
        }
        // A record below the level is a candidate bound; a record above it ends the search and
        // keeps the last candidate.
        if (v(j) + 0.01 < level) {
            s = j;
        } else if (v(j) > level + 0.01) {
            break;
        }
    }
    while (s > 0 && std::fabs(v(s - 1) - v(s)) < 0.01) --s;
    std::int32_t e = p;
    j = p;
    for (std::int32_t visit = 0; visit < n; ++visit) {
        j = (j == n - 1) ? 0 : j + 1;
        if (std::fabs(level - v(j)) < 0.01) {
            e = j;
            break;
        }
        if (v(j) + 0.01 < level) {
            e = j;
        } else if (v(j) > level + 0.01) {
            break;
        }
    }
    while (e < n - 1 && std::fabs(v(e + 1) - v(e)) < 0.01) ++e;
    start = instants[static_cast<std::size_t>(s)];
    end = instants[static_cast<std::size_t>(e)];
}

struct Output {
    CyclesByInstants byInstants;
    CyclesByRange byRange;
};

inline void Record(const std::vector<std::int32_t>& instants, const std::vector<double>& values, std::int32_t peak,
                   double range, Output& out)
{
    // Ranges below 0.01, and NaN, are dropped silently before EndsOf runs, so this path never
    // throws 210 for a small range.
    if (!(range >= 0.01)) return;
    LoadingCycle cycle;
    cycle.Peak = peak;
    cycle.Range = range;
    EndsOf(instants, values, peak, range, cycle.Start, cycle.End);
    out.byInstants.insert(cycle);
    out.byRange.insert(cycle);
}

// Four-point pass over points s..k of 1-based arrays, restarting from s after each cycle.
inline void FourPoint(std::vector<std::int32_t>& t, std::vector<double>& v, std::int32_t& s, std::int32_t k,
                      const std::vector<std::int32_t>& instants, const std::vector<double>& values, Output& out)
{
    const auto at = [](std::int32_t i) { return static_cast<std::size_t>(i); };
    std::int32_t i = s;
    // The window is points i to i+3. The inner range counts as a cycle unless an outer range falls
    // short of it by more than 0.01. For example, with 0, 5, 3, 6 the inner range is 2 and the
    // outer ranges are 5 and 3, so a cycle of 2 is counted at the instant of the 3.
    while (i + 3 <= k) {
        const double range = std::fabs(v[at(i + 2)] - v[at(i + 1)]);
        if (std::fabs(v[at(i + 1)] - v[at(i)]) + 0.01 < range ||
            std::fabs(v[at(i + 3)] - v[at(i + 2)]) + 0.01 < range) {
            ++i;
            continue;
        }
        // The peak is the lower inner point; on a tie it is the earlier one.
        const std::int32_t peak = v[at(i + 1)] <= v[at(i + 2)] ? t[at(i + 1)] : t[at(i + 2)];
        Record(instants, values, peak, range, out);
        // Points s..i move two places right over the removed pair, so the live points stay
        // contiguous from s to k. The scan then restarts at s so that earlier windows are checked
        // again.
        for (std::int32_t j = i; j >= s; --j) {
            t[at(j + 2)] = t[at(j)];
            v[at(j + 2)] = v[at(j)];
        }
        s += 2;
        i = s;
    }
}

inline Output RainFlow(const std::vector<std::int32_t>& instants, const std::vector<double>& values)
{
    const auto at = [](std::int32_t i) { return static_cast<std::size_t>(i); };
    Output out;
    // The check comes before any reduction, so a short history throws, while one reduced below
    // three points returns empty.
    if (values.size() < 3) throw CountError {220};
    std::vector<std::int32_t> mi = instants;
    std::vector<double> mv = values;
    // Flats: the earlier of two neighbours within 0.01 goes while the later one is also within
    // 0.01 of the first record of the run (the anchor); a record beyond it starts a new run.
    double anchor = mv.empty() ? 0.0 : mv[0];
    for (std::size_t i = 0; i + 1 < mv.size();) {
        // There is no increment after an erase, so the same index is tested again. For 5, 5.005,
        // 5.012, the 5 goes. The 5.012 is 0.012 from the anchor 5, so the 5.005 stays and 5.012
        // becomes the new anchor.
        if (std::fabs(mv[i + 1] - mv[i]) <= 0.01 && std::fabs(mv[i + 1] - anchor) <= 0.01) {
            mi.erase(mi.begin() + static_cast<std::ptrdiff_t>(i));
            mv.erase(mv.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
            anchor = mv[i];
        }
    }
    // Of two records left next to each other with the same value, the earlier goes.
    for (std::size_t i = 0; i + 1 < mv.size();) {
        if (mv[i + 1] == mv[i]) {
            mi.erase(mi.begin() + static_cast<std::ptrdiff_t>(i));
            mv.erase(mv.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    const std::int32_t count = static_cast<std::int32_t>(mv.size());
    if (count < 3) return out;
    std::vector<std::int32_t> t(2 * at(count) + 2);
    std::vector<double> v(2 * at(count) + 2);
    std::int32_t k = 1;
    t[1] = mi[0];
    v[1] = mv[0];
    for (std::int32_t j = 1; j < count - 1; ++j) {
        // Equal neighbours are already gone, so a strictly negative product marks each change of
        // direction. The first and last records are always kept.
        if ((mv[at(j)] - mv[at(j - 1)]) * (mv[at(j + 1)] - mv[at(j)]) < 0.0) {
            ++k;
            t[at(k)] = mi[at(j)];
            v[at(k)] = mv[at(j)];
        }
    }
    ++k;
    t[at(k)] = mi[at(count - 1)];
    v[at(k)] = mv[at(count - 1)];
    if (k < 3) return out;
    std::int32_t s = 1;
    FourPoint(t, v, s, k, instants, values, out);

    // The copy starts one slot early so that rt and rv stay 1-based over the residue s..k.
    std::int32_t r = k - s + 1;
    std::vector<std::int32_t> rt(t.begin() + s - 1, t.begin() + k + 1);  // rt[1..r]
    std::vector<double> rv(v.begin() + s - 1, v.begin() + k + 1);
    // Equal neighbours at either end of the residue: the earlier goes, as in a flat.
    while (r >= 2 && rv[2] == rv[1]) {
        rt.erase(rt.begin() + 1);
        rv.erase(rv.begin() + 1);
        --r;
    }
    while (r >= 2 && rv[at(r)] == rv[at(r - 1)]) {
        rt.erase(rt.begin() + r - 1);
        rv.erase(rv.begin() + r - 1);
        --r;
    }
    if (r < 2) return out;
    // The signs of the first step, the last step and the closing step decide how the two copies of
    // the residue are joined.
    const double first = rv[2] - rv[1];
    const double last = rv[at(r)] - rv[at(r - 1)];
    const double wrap = rv[1] - rv[at(r)];
    const bool sameEnds = (first > 0.0) == (last > 0.0);
    const bool wrapTurns = wrap != 0.0 && (wrap > 0.0) != (last > 0.0);
    std::vector<std::int32_t> dt(1);
    std::vector<double> dv(1);
    const auto append = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t j = from; j <= to; ++j) {
            dt.push_back(rt[at(j)]);
            dv.push_back(rv[at(j)]);
        }
    };
    if (sameEnds) {
        if (wrapTurns) {
            append(1, r);
            append(1, r);
        } else {
            // Here rv[r-1], rv[r], rv[1] and rv[2] lie on one monotonic run, so both ends are
            // dropped at the junction.
            append(1, r - 1);
            append(2, r);
        }
    } else if (values.front() == values.back()) {
        // A closed history: the table as it was.
        if (!wrapTurns) {
            append(1, r);
            append(2, r);
        } else {
            append(1, r - 1);
            append(1, r - 1);
            append(1, 1);
        }
    } else if (wrap == 0.0 || wrapTurns) {
        append(1, r);
        append(2, r);
    } else {
        append(1, r - 1);
        append(1, r);
    }
    // The length leaves out the unused slot 0. Whatever is left after this second pass is not
    // counted.
    const std::int32_t length = static_cast<std::int32_t>(dv.size()) - 1;
    std::int32_t second = 1;
    FourPoint(dt, dv, second, length, instants, values, out);
    return out;
}

inline Output Reservoir(const std::vector<std::int32_t>& instants, const std::vector<double>& values)
{
    const auto at = [](std::int32_t i) { return static_cast<std::size_t>(i); };
    Output out;
    const std::int32_t n = static_cast<std::int32_t>(values.size());
    if (n < 3) throw CountError {220};
    // The ends may differ by up to 0.01. A larger gap refuses the history as open.
    if (std::fabs(values.front() - values.back()) > 0.01) throw CountError {460};
    std::vector<std::int32_t> t(at(n) + 1);
    std::vector<double> v(at(n) + 1);
    std::int32_t m = 1;
    t[1] = instants[0];
    v[1] = values[0];
    for (std::int32_t i = 1; i < n; ++i) {
        const double value = values[at(i)];
        // A record within 0.01 of the last kept point is skipped, and a record that continues the
        // last slope replaces that point.
        if (std::fabs(value - v[at(m)]) < 0.01) continue;
        if (m >= 2 && (v[at(m)] - v[at(m - 1)]) * (value - v[at(m)]) > 0.0) {
            t[at(m)] = instants[at(i)];
            v[at(m)] = value;
            continue;
        }
        ++m;
        t[at(m)] = instants[at(i)];
        v[at(m)] = value;
    }
    if (m < 3) return out;
    // With an even count, the old first and last points drop and old point 2 closes the loop. For
    // example, a b c d becomes b c b.
    if (m % 2 == 0) {
        for (std::int32_t j = 1; j <= m - 2; ++j) {
            t[at(j)] = t[at(j + 1)];
            v[at(j)] = v[at(j + 1)];
        }
        t[at(m - 1)] = t[1];
        v[at(m - 1)] = v[1];
        --m;
    }
    std::int32_t q = 1;
    for (std::int32_t j = 2; j <= m; ++j) {
        // A strict comparison picks the earliest of equal maxima.
        if (v[at(j)] > v[at(q)]) q = j;
    }
    // The points are rotated to q..m and then 2..q, so the series opens and closes on the maximum.
    // For m = 5 and q = 3, the order is 3 4 5 2 3.
    if (q > 1) {
        std::vector<std::int32_t> rt(1);
        std::vector<double> rv(1);
        for (std::int32_t j = q; j <= m; ++j) {
            rt.push_back(t[at(j)]);
            rv.push_back(v[at(j)]);
        }
        for (std::int32_t j = 2; j <= q; ++j) {
            rt.push_back(t[at(j)]);
            rv.push_back(v[at(j)]);
        }
        t = rt;
        v = rv;
    }
    struct Valley {
        std::int32_t position;
        double value;
        double range;
    };
    std::vector<Valley> valleys;
    // Since the series starts at a maximum and alternates, the even positions are the valleys.
    for (std::int32_t p = 2; p <= m - 1; p += 2) valleys.push_back(Valley {p, v[at(p)], 0.0});
    // Adjacent swaps until none, the later value strictly greater.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t j = 1; j < valleys.size(); ++j) {
            if (valleys[j].value > valleys[j - 1].value) {
                std::swap(valleys[j], valleys[j - 1]);
                swapped = true;
            }
        }
    }
    std::vector<char> used(at(m) + 1, 0);
    for (Valley& valley : valleys) {
        const std::int32_t p = valley.position;
        std::int32_t left = p - 1;
        while (left >= 1 && used[at(left)] != 0) left -= 2;
        std::int32_t right = p + 1;
        while (right <= m && used[at(right)] != 0) right += 2;
        if (left < 1 || right > m) throw CountError {210};
        // The lower of the two peaks sets the range, and the left one is taken on a tie. For peaks
        // 9 and 6 around valley 2, the range is 4 and the 6 is used.
        if (v[at(right)] < v[at(left)]) {
            valley.range = v[at(right)] - v[at(p)];
            used[at(right)] = 1;
        } else {
            valley.range = v[at(left)] - v[at(p)];
            used[at(left)] = 1;
        }
        used[at(p)] = 1;
    }
    // In reverse order, lowest valley first, a range is recorded only if a point exactly range
    // above the valley is met before any higher point, left side first.
    for (std::size_t index = valleys.size(); index-- > 0;) {
        const std::int32_t p = valleys[index].position;
        const double range = valleys[index].range;
        bool found = false;
        for (std::int32_t j = p - 1; j >= 1; --j) {
            const double rise = v[at(j)] - v[at(p)];
            if (rise > range) break;
            if (rise == range) {
                found = true;
                break;
            }
        }
        for (std::int32_t j = p + 1; !found && j <= m; ++j) {
            const double rise = v[at(j)] - v[at(p)];
            if (rise > range) break;
            if (rise == range) found = true;
        }
        if (found) Record(instants, values, t[at(p)], range, out);
    }
    return out;
}

}  // namespace plain
