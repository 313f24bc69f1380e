// Properties of both counting methods on seeded random periodic histories whose levels are
// well apart (multiples of 0.75 MPa, all distinct but the closing one), then the bounds on the
// number of cycles and the sum of their ranges on every way of counting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "damage/counting/CPelnoFatigueRainFlow.h"
#include "damage/counting/CPelnoFatigueReservoir.h"
#include "damage/counting/CountingHelpers.h"

namespace {

// Plain three-point rainflow, written independently of the program: the period is started
// and closed at its maximum, reduced to its turning points and stacked; whenever the newest
// range is at least the one before it, the one before is a full cycle and its two points go.
std::vector<double> ThreePointRanges(const std::vector<double>& values)
{
    const std::size_t period = values.size() - 1;  // the last value repeats the first
    const std::size_t top = static_cast<std::size_t>(
        std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(period)) - values.begin());
    std::vector<double> rotated;
    for (std::size_t k = 0; k <= period; ++k) {
        rotated.push_back(values[(top + k) % period]);
    }
    std::vector<double> turning;
    for (std::size_t k = 0; k < rotated.size(); ++k) {
        const bool inner = k > 0 && k + 1 < rotated.size();
        if (inner && (rotated[k] - rotated[k - 1]) * (rotated[k + 1] - rotated[k]) > 0) {
            continue;
        }
        turning.push_back(rotated[k]);
    }
    std::vector<double> ranges;
    std::vector<double> stack;
    for (const double point : turning) {
        stack.push_back(point);
        while (stack.size() >= 3) {
            const std::size_t t = stack.size() - 1;
            const double newest = std::fabs(stack[t] - stack[t - 1]);
            const double before = std::fabs(stack[t - 1] - stack[t - 2]);
            if (newest < before) {
                break;
            }
            ranges.push_back(before);
            stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(t - 2),
                        stack.begin() + static_cast<std::ptrdiff_t>(t));
        }
    }
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

std::vector<double> Ranges(const CyclesByRange& cycles)
{
    std::vector<double> ranges;
    for (const LoadingCycle& cycle : cycles) {
        ranges.push_back(cycle.Range);
    }
    return ranges;
}

History RandomPeriodicHistory(std::mt19937& random)
{
    const std::size_t length = 3 + random() % 45;
    std::vector<int> levels(1000);
    for (int k = 0; k < 1000; ++k) {
        levels[static_cast<std::size_t>(k)] = k;
    }
    std::shuffle(levels.begin(), levels.end(), random);
    std::vector<double> values;
    for (std::size_t k = 0; k + 1 < length; ++k) {
        values.push_back(0.75 * levels[k]);
    }
    values.push_back(values.front());
    return MakeHistory(values, static_cast<std::int32_t>(random() % 1000));
}

}  // namespace

TEST(CountingProperties, RainflowReservoirAndThreePointAgreeOnPeriodicHistories)
{
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoir;
    Counted byRainflow;
    Counted byReservoir;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        const History history = RandomPeriodicHistory(random);
        Count(rainflow, history, byRainflow);
        Count(reservoir, history, byReservoir);
        const std::vector<double> expected = ThreePointRanges(history.values);
        ASSERT_EQ(Ranges(byRainflow.byRange), expected) << "seed " << seed;
        ASSERT_EQ(Ranges(byReservoir.byRange), expected) << "seed " << seed;

        // Every cycle sits on records of the history, and the collection by instants holds
        // each distinct triple of instants of the other one once.
        const std::set<std::int32_t> instants(history.instants.begin(), history.instants.end());
        for (const Counted* counted : {&byRainflow, &byReservoir}) {
            std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> triples;
            for (const LoadingCycle& cycle : counted->byRange) {
                ASSERT_EQ(instants.count(cycle.Peak) * instants.count(cycle.Start) * instants.count(cycle.End), 1u)
                    << "seed " << seed;
                triples.emplace(cycle.Peak, cycle.Start, cycle.End);
            }
            ASSERT_EQ(counted->byInstants.size(), triples.size()) << "seed " << seed;
        }
    }
}

// The two bounds the counts keep, on every way of counting: LoadingCycles of both methods, and
// the count by index of the searches (ends located or not). For a closed series of n + 1
// points (last value = first):
//   (1) at most n + 2 cycles (rainflow: two points go per cycle, the residue of r points
//       counted again adds at most r; reservoir: one cycle per valley);
//   (2) the sum of the ranges is at most V / 2, V = sum |s(k+1) - s(k)|, within a relative
//       1e-12 for the rounding of the sums.
// Why (2) holds (rainflow): the turning points are a subsequence of the records, whose
// variation is at most V (triangle inequality). Removing the inner points b c of a window
// a b c d takes D = |b-a| + |c-b| + |d-c| - |d-a| of variation; in a window that alternates,
// D = 2 min(X, |b-a| + |d-c|) for X = |c-b|, which is 2X when the window closes on outer
// ranges not below X. The residue, closed, is counted as its loop: the doubled sequence has
// variation 2 V(residue) exactly (a point on a run dropped at the junction takes nothing), its
// first copy closes nothing, and the second closes the loop's cycles, whose ranges sum to half
// the residue's variation when the points left are the residue again. So without the
// tolerance the ranges sum to V(points) / 2 <= V / 2 exactly. Tolerance cases: a window
// closes on outer ranges down to X - 0.01, which still gives D = 2X for X >= 0.02; a cycle
// below 0.02 (counted from 0.01 up) takes at least 4X - 0.04, so up to 2 (0.02 - X) <= 0.02
// less than 2X, and may leave three steps the same way behind it; the written proof therefore
// gives (2) only up to 0.01 per counted cycle below 0.02. The seeded sets below, built to meet
// these cases head on (steps of 0.005, steps of 0.01 give or take 1e-9, random walks of steps
// up to 0.03), hold (2) with no margin beyond the rounding: the tolerance's loss in a closing
// window is made up by the residue it leaves. Reservoir: each valley drains with a peak next
// to it in the funnel, both leave it, and the range is taken from the variation the same way.
namespace {

using SeriesMaker = std::vector<double> (*)(std::mt19937&);

std::vector<double> Uniform(std::mt19937& random)
{
    std::vector<double> values(3 + random() % 60);
    for (double& value : values) value = std::uniform_real_distribution<double>(-200.0, 200.0)(random);
    return values;
}

std::vector<double> WalkUpTo003(std::mt19937& random)
{
    std::vector<double> values(3 + random() % 60);
    double level = 0.0;
    for (double& value : values) {
        level += std::uniform_real_distribution<double>(-0.03, 0.03)(random);
        value = level;
    }
    return values;
}

std::vector<double> StepsNear001(std::mt19937& random)
{
    std::vector<double> values(3 + random() % 60);
    double level = 0.0;
    for (double& value : values) {
        const double step = 0.01 + static_cast<double>(static_cast<int>(random() % 3) - 1) * 1e-9;
        level += static_cast<double>(static_cast<int>(random() % 7) - 3) * step;
        value = level;
    }
    return values;
}

std::vector<double> Micro0005(std::mt19937& random)
{
    std::vector<double> values(3 + random() % 40);
    for (double& value : values) value = 0.005 * static_cast<double>(random() % 9);
    return values;
}

struct PathCount {
    int code = 0;
    std::vector<double> ranges;
};

PathCount ByLoadingCycles(const CPelnoFatigueCountingMethod& method, const History& history)
{
    PathCount path;
    Counted counted;
    path.code = RaisedError([&] { Count(method, history, counted); }).first;
    for (const LoadingCycle& cycle : counted.byRange) path.ranges.push_back(cycle.Range);
    return path;
}

PathCount ByIndex(const CPelnoFatigueCountingMethod& method, const std::vector<double>& values, bool locateEnds)
{
    PathCount path;
    std::vector<std::int32_t> firstIndex(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) firstIndex[k] = static_cast<std::int32_t>(k);
    IndexedHistory history;
    history.n = static_cast<std::int32_t>(values.size());
    history.values = values.data();
    history.firstIndex = firstIndex.data();
    IndexedCycles cycles;
    path.code = RaisedError([&] { method.CountByIndex(history, cycles, locateEnds); }).first;
    path.ranges.assign(cycles.ranges.begin(), cycles.ranges.begin() + static_cast<std::ptrdiff_t>(cycles.count));
    return path;
}

}  // namespace

TEST(CountingProperties, AtMostNPlus2CyclesAndHalfTheVariationOnEveryPath)
{
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoir;
    const std::pair<const char*, SeriesMaker> makers[] = {{"uniform", Uniform},
                                                          {"walk of steps to 0.03", WalkUpTo003},
                                                          {"steps near 0.01", StepsNear001},
                                                          {"micro-series of 0.005", Micro0005}};
    int counted = 0;
    for (const auto& maker : makers) {
        std::mt19937 random(19);
        for (int trial = 0; trial < 12000; ++trial) {
            std::vector<double> values = maker.second(random);
            const bool closed = trial % 4 != 0;  // a quarter open: bound (1) and no 210 only
            if (closed) values.back() = values.front();
            const std::size_t points = values.size();  // n + 1
            double variation = 0.0;
            for (std::size_t k = 0; k + 1 < points; ++k) variation += std::fabs(values[k + 1] - values[k]);
            const History history = MakeHistory(values, 7);
            const std::string what = std::string(maker.first) + " trial " + std::to_string(trial);
            std::vector<std::pair<const char*, PathCount>> paths = {
                {"rainflow", ByLoadingCycles(rainflow, history)},
                {"rainflow by index", ByIndex(rainflow, values, true)},
                {"rainflow by index, ends not located", ByIndex(rainflow, values, false)},
            };
            if (closed) {
                paths.push_back({"reservoir", ByLoadingCycles(reservoir, history)});
                paths.push_back({"reservoir by index", ByIndex(reservoir, values, true)});
                paths.push_back({"reservoir by index, ends not located", ByIndex(reservoir, values, false)});
            }
            for (const auto& path : paths) {
                ASSERT_EQ(path.second.code, 0) << path.first << ", " << what;
                ASSERT_LE(path.second.ranges.size(), points + 1) << path.first << ", " << what;
                if (!closed) continue;
                double sum = 0.0;
                for (const double range : path.second.ranges) sum += range;
                ASSERT_LE(sum, variation / 2.0 * (1.0 + 1e-12)) << path.first << ", " << what;
                counted += path.second.ranges.empty() ? 0 : 1;
            }
        }
    }
    EXPECT_GT(counted, 50000);
}
