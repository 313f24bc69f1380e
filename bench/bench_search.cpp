// The pieces of the critical-plane search on a random three-dimensional history of 100 records
// (the stresses of the unwelded bench decks), one thread: the damage of every origin of one
// plane, counted by each method, and the whole search of the 5184 planes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "damage/counting/CPelnoFatigueRainFlow.h"
#include "damage/counting/CPelnoFatigueReservoir.h"
#include "damage/search/CriticalPlaneSearch.h"
#include "damage/search/OriginDamage.h"
#include "model/CPelnoFatigueUWCourbe.h"

namespace {

// A history as the search takes it: instants paired index by index with the total stress tensors.
struct Records {
    std::vector<std::int32_t> instants;
    std::vector<StressTensor> totals;
};

// Seeding with count makes each length reproducible from run to run and different between lengths:
// the 50-record history is not the start of the 100-record one.
Records MakeRecords(std::size_t count)
{
    std::mt19937 random(count);
    std::uniform_real_distribution<double> pressure(0.0, 2.8);
    std::uniform_real_distribution<double> gradient(-60.0, 60.0);
    Records records;
    for (std::size_t k = 0; k < count; ++k) {
        const double p = pressure(random);
        const double dT = gradient(random);
        records.instants.push_back(static_cast<std::int32_t>(k));
        // Six components from a pressure p and a gradient dT, two of them sharing the term 1.3 ·
        // 1.817 · dT; for p = 1 and dT = 10 the tensor is {53.621, 2, 0, 39.121, 0, -0.5}.
        records.totals.push_back({30 * p + 1.3 * 1.817 * dT, 2 * p, 0.0, 15.5 * p + 1.3 * 1.817 * dT, 0.0, -0.5 * p});
    }
    return records;
}

// The query is built once, on first use (a function-local static, initialised once even under
// threads), and shared by every benchmark; the capture-less lambdas below reach it through
// Curve().
const CPelnoFatigueUWCourbe::Query& Curve()
{
    static const CPelnoFatigueUWCourbe::Query query = [] {
        CPelnoFatigueUWCourbe curve;
        curve.SetDefinition("410", 410.0);
        return curve.GetQuery();
    }();
    return query;
}

// Every origin of the plane Theta 30, Phi 60 degrees: the series and the damage of each.
void OnePlane(benchmark::State& state, const CPelnoFatigueCountingMethod& method)
{
    const Records records = MakeRecords(static_cast<std::size_t>(state.range(0)));
    const std::size_t n = records.instants.size();
    // Basis gives the plane's x, y and z vectors; the two shears are the projections on (x, y) and
    // (x, z), each scaled by 1.8 like the factor Search applies below.
    const PlaneBasis basis = CriticalPlaneSearch::Basis(0.5235987756, 1.0471975512);
    std::vector<double> shearY(n);
    std::vector<double> shearZ(n);
    for (std::size_t i = 0; i < n; ++i) {
        shearY[i] = CriticalPlaneSearch::Project(records.totals[i], basis.x, basis.y) * 1.8;
        shearZ[i] = CriticalPlaneSearch::Project(records.totals[i], basis.x, basis.z) * 1.8;
    }
    // The series buffers have n + 1 slots, one more than the records; the points counter below
    // likewise counts n + 1 points per origin.
    std::vector<std::int32_t> seriesInstants(n + 1);
    std::vector<double> values(n + 1);
    // Built once per method and reused for every origin and iteration.
    OriginDamage damage(records.instants, method);
    // The damage callback receives the ranges and fills inverses from the curve's query.
    const auto damages = [](const double* ranges, std::size_t count, double largest, double factor, double* inverses) {
        Curve().CycleDamages(ranges, count, largest, factor, inverses);
    };
    const auto points = static_cast<std::int32_t>(n);
    for (auto _ : state) {
        double total = 0.0;
        for (std::int32_t origin = 0; origin < points; ++origin) {
            // Each origin rebuilds its series in the same two buffers; the returned value goes on
            // to Damage together with 0.2.
            const double largest =
                CriticalPlaneSearch::Series(points, records.instants.data(), shearY.data(), shearZ.data(), origin,
                                            false, 1.0, seriesInstants.data(), values.data());
            total += damage.Damage(origin, values.data(), largest, 0.2, damages);
        }
        benchmark::DoNotOptimize(total);
    }
    // An iteration-invariant rate multiplies the count by the iterations and divides by the time;
    // with n = 100 each iteration counts 100 · 101 = 10100 points.
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(n * (n + 1)), benchmark::Counter::kIsIterationInvariantRate);
}

void RainFlowPlane(benchmark::State& state)
{
    const CPelnoFatigueRainFlow method;
    OnePlane(state, method);
}

void ReservoirPlane(benchmark::State& state)
{
    const CPelnoFatigueReservoir method;
    OnePlane(state, method);
}

// The whole search, one thread.
void Search(benchmark::State& state)
{
    const Records records = MakeRecords(static_cast<std::size_t>(state.range(0)));
    const CPelnoFatigueRainFlow method;
    // The search is built outside the loop, so each iteration times Run alone.
    CriticalPlaneSearch search(records.instants, records.totals);
    CriticalPlaneSearch::SearchRules rules;
    rules.applyFactor = true;
    rules.factor = 1.8;
    rules.tieBreakOnNormalSum = true;
    const auto damages = [](const double* ranges, std::size_t count, double largest, double factor, double* inverses) {
        Curve().CycleDamages(ranges, count, largest, factor, inverses);
    };
    for (auto _ : state) {
        // The plane callback is empty, so only the search itself is timed.
        const CriticalPlaneSearch::Plane best = search.Run(
            rules, method, damages, [](const CriticalPlaneSearch::Plane&) {}, 1);
        benchmark::DoNotOptimize(best.damage);
    }
    // Every plane times n + 1 points per origin: for n = 50, 5184 · 50 · 51 = 13219200 points per
    // iteration.
    const double n = static_cast<double>(records.instants.size());
    state.counters["points/s"] =
        benchmark::Counter(5184.0 * n * (n + 1), benchmark::Counter::kIsIterationInvariantRate);
}

// The whole search with and without skipping, one thread, each method: the share of the
// (plane, origin) pairs and of the planes skipped on a bound.
void SearchSkips(benchmark::State& state, const CPelnoFatigueCountingMethod& method, bool skipping)
{
    const Records records = MakeRecords(static_cast<std::size_t>(state.range(0)));
    CriticalPlaneSearch search(records.instants, records.totals);
    CriticalPlaneSearch::SearchRules rules;
    rules.applyFactor = true;
    rules.factor = 1.8;
    rules.tieBreakOnNormalSum = true;
    const auto damages = [](const double* ranges, std::size_t count, double largest, double factor, double* inverses) {
        Curve().CycleDamages(ranges, count, largest, factor, inverses);
    };
    const auto line = [](double largest, double factor, CycleDamageLine& cycle) {
        return Curve().DamageLine(largest, factor, cycle);
    };
    // lineRef is made from line and given to Run only when skipping is asked; otherwise Run gets
    // nullptr in its place.
    const CriticalPlaneSearch::DamageLineRef lineRef(line);
    CriticalPlaneSearch::SkipCounts skips;
    CriticalPlaneSearch::Observers observers;
    // The counters add up over iterations, which is why each skipping variant runs once.
    observers.skips = &skips;
    for (auto _ : state) {
        const CriticalPlaneSearch::Plane best = search.Run(
            rules, method, damages, [](const CriticalPlaneSearch::Plane&) {}, 1, &observers,
            skipping ? &lineRef : nullptr);
        benchmark::DoNotOptimize(best.damage);
    }
    state.counters["pairs skipped %"] =
        100.0 * static_cast<double>(skips.pairsSkipped) / static_cast<double>(skips.pairs);
    state.counters["planes skipped %"] = 100.0 * static_cast<double>(skips.planesSkipped) / 5184.0;
    state.counters["series built %"] = 100.0 * static_cast<double>(skips.series) / static_cast<double>(skips.pairs);
    state.counters["counted %"] = 100.0 * static_cast<double>(skips.counted) / static_cast<double>(skips.pairs);
    state.counters["rescored"] = static_cast<double>(skips.rescored);
}

void RainFlowSkipping(benchmark::State& state)
{
    const CPelnoFatigueRainFlow method;
    SearchSkips(state, method, true);
}

void ReservoirSkipping(benchmark::State& state)
{
    const CPelnoFatigueReservoir method;
    SearchSkips(state, method, true);
}

}  // namespace

// The skipping searches run once each, rainflow on five lengths and the reservoir on three; the
// plane and whole-search benchmarks keep the library's default iteration count.
BENCHMARK(RainFlowSkipping)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(ReservoirSkipping)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RainFlowPlane)->Arg(100)->Arg(200);
BENCHMARK(ReservoirPlane)->Arg(100)->Arg(200);
BENCHMARK(Search)->Arg(50)->Unit(benchmark::kMillisecond);
