// Both counting methods against the same methods written plainly (PlainCounting.h) on seeded
// random histories chosen to meet the tolerance of 0.01 MPa head on: both collections must hold
// the same cycles in the same order, with the same ranges, and the same error must be raised.
// Then the damage of a series seen from an origin, as the searches sum it, against the sum
// over the plain collection by instants.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "damage/counting/CPelnoFatigueRainFlow.h"
#include "damage/counting/CPelnoFatigueReservoir.h"
#include "damage/counting/CountingHelpers.h"
#include "damage/counting/PlainCounting.h"
#include "damage/search/OriginDamage.h"

namespace {

using Generator = std::function<std::vector<double>(std::mt19937&)>;

std::size_t Length(std::mt19937& random, std::size_t most)
{
    return 3 + random() % (most - 2);
}

// Named value generators: each history is periodic half of the time (last value = first).
std::vector<std::pair<std::string, Generator>> Generators()
{
    return {
        {"uniform",
         [](std::mt19937& random) {
             std::uniform_real_distribution<double> level(0.0, 400.0);
             std::vector<double> values(Length(random, 60));
             for (double& value : values) value = level(random);
             return values;
         }},
        // Multiples of 0.005 near 0: neighbours and levels 0.01 apart, ranges of 0.005.
        {"steps of 0.005",
         [](std::mt19937& random) {
             std::vector<double> values(Length(random, 40));
             for (double& value : values) value = 0.005 * static_cast<double>(random() % 12);
             return values;
         }},
        // A few levels, some 0.01 apart, with plateaus.
        {"plateaus",
         [](std::mt19937& random) {
             const double levels[] = {0.0, 0.01, 0.02, 10.0, 10.01, 20.0, 20.02, 30.0};
             std::vector<double> values;
             const std::size_t length = Length(random, 40);
             while (values.size() < length) {
                 const double level = levels[random() % 8];
                 for (std::size_t repeat = 1 + random() % 3; repeat > 0 && values.size() < length; --repeat) {
                     values.push_back(level);
                 }
             }
             return values;
         }},
        // Like the equivalent-stress series of the search: from 0 back to 0, 2·|shear change| of
        // shear stresses in steps of 0.005 (many values exactly 0.01 apart).
        {"series of steps",
         [](std::mt19937& random) {
             const std::size_t n = Length(random, 40);
             std::vector<double> shear(n);
             for (double& value : shear)
                 value = 0.005 * static_cast<double>(random() % 9) + (random() % 5 == 0 ? 40.0 : 0.0);
             const std::size_t origin = random() % n;
             std::vector<double> values;
             for (std::size_t k = 0; k < n; ++k)
                 values.push_back(2.0 * std::fabs(shear[(origin + k) % n] - shear[origin]));
             values.push_back(0.0);
             return values;
         }},
        {"random walk",
         [](std::mt19937& random) {
             std::vector<double> values(Length(random, 80));
             double level = 0.0;
             for (double& value : values) {
                 level += static_cast<double>(static_cast<int>(random() % 41) - 20) * 0.25;
                 value = level;
             }
             return values;
         }},
    };
}

template <class Collection>
std::vector<CycleRow> All(const Collection& cycles)
{
    return Rows(cycles);
}

struct Outcome {
    int code = 0;
    std::vector<CycleRow> byInstants;
    std::vector<CycleRow> byRange;
};

Outcome OfProgram(const CPelnoFatigueCountingMethod& method, const History& history)
{
    Outcome outcome;
    Counted counted;
    outcome.code = RaisedError([&] { Count(method, history, counted); }).first;
    outcome.byInstants = All(counted.byInstants);
    outcome.byRange = All(counted.byRange);
    return outcome;
}

Outcome OfPlain(plain::Output (*count)(const std::vector<std::int32_t>&, const std::vector<double>&),
                const History& history)
{
    Outcome outcome;
    plain::Output out;
    try {
        out = count(history.instants, history.values);
    } catch (const plain::CountError& error) {
        outcome.code = error.code;
        return outcome;  // the partial collections are compared where no error is raised
    }
    outcome.byInstants = All(out.byInstants);
    outcome.byRange = All(out.byRange);
    return outcome;
}

}  // namespace

TEST(CountingAgainstPlain, SameCyclesSameOrderSameErrors)
{
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoir;
    std::mt19937 random(2015);
    int errors = 0;
    for (const auto& generator : Generators()) {
        for (int trial = 0; trial < 1500; ++trial) {
            std::vector<double> values = generator.second(random);
            if (random() % 2 == 0) values.back() = values.front();
            // Record numbers from 0, from elsewhere, or scattered with repeats (the instant of
            // a cycle is then the first index that carries it).
            History history = MakeHistory(values, static_cast<std::int32_t>(random() % 3) * 1000 - 1000);
            if (trial % 7 == 0) {
                for (std::int32_t& instant : history.instants) instant = static_cast<std::int32_t>(random() % 50) * 97;
            }
            const std::string what = generator.first + " trial " + std::to_string(trial);
            const Outcome flow = OfProgram(rainflow, history);
            const Outcome plainFlow = OfPlain(plain::RainFlow, history);
            ASSERT_EQ(flow.code, plainFlow.code) << "rainflow " << what;
            if (flow.code == 0) {
                ASSERT_EQ(flow.byInstants, plainFlow.byInstants) << "rainflow " << what;
                ASSERT_EQ(flow.byRange, plainFlow.byRange) << "rainflow " << what;
            }
            const Outcome drain = OfProgram(reservoir, history);
            const Outcome plainDrain = OfPlain(plain::Reservoir, history);
            ASSERT_EQ(drain.code, plainDrain.code) << "reservoir " << what;
            if (drain.code == 0) {
                ASSERT_EQ(drain.byInstants, plainDrain.byInstants) << "reservoir " << what;
                ASSERT_EQ(drain.byRange, plainDrain.byRange) << "reservoir " << what;
            }
            errors += (flow.code != 0) + (drain.code != 0);
        }
    }
    // The non-periodic histories reach the reservoir's 460 (and the rainflow's 210 at times).
    EXPECT_GT(errors, 0);
}

// The searches' count, whose cycle ends are not located, against the count that locates them
// (checked against the plain methods above): the same cycles, peak and range, in any order, on
// histories that start anywhere (not at their lowest point, as the searches' series do).
TEST(CountingAgainstPlain, CountWithoutEndsGivesTheSameCycles)
{
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoir;
    std::mt19937 random(404);
    int compared = 0;
    for (const auto& generator : Generators()) {
        for (int trial = 0; trial < 1500; ++trial) {
            std::vector<double> values = generator.second(random);
            if (random() % 2 == 0) values.back() = values.front();
            const std::int32_t n = static_cast<std::int32_t>(values.size());
            std::vector<std::int32_t> firstIndex(values.size());
            for (std::int32_t k = 0; k < n; ++k) firstIndex[static_cast<std::size_t>(k)] = k;
            IndexedHistory history;
            history.n = n;
            history.values = values.data();
            history.firstIndex = firstIndex.data();
            for (const CPelnoFatigueCountingMethod* method :
                 {static_cast<const CPelnoFatigueCountingMethod*>(&rainflow),
                  static_cast<const CPelnoFatigueCountingMethod*>(&reservoir)}) {
                IndexedCycles located;
                IndexedCycles unlocated;
                const int codeLocated = RaisedError([&] { method->CountByIndex(history, located, true); }).first;
                const int codeUnlocated = RaisedError([&] { method->CountByIndex(history, unlocated, false); }).first;
                ASSERT_EQ(codeLocated, codeUnlocated) << generator.first << " trial " << trial;
                if (codeLocated != 0) continue;
                std::vector<std::pair<std::int32_t, double>> a;
                std::vector<std::pair<std::int32_t, double>> b;
                for (std::size_t k = 0; k < located.count; ++k) a.emplace_back(located.peaks[k], located.ranges[k]);
                for (std::size_t k = 0; k < unlocated.count; ++k)
                    b.emplace_back(unlocated.peaks[k], unlocated.ranges[k]);
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                ASSERT_EQ(a, b) << generator.first << " trial " << trial;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 5000);
}

// The damage from an origin, summed by the searches from the cycles counted by index, equals
// the sum of 1/N over the plain collection by instants of the same series, to the last bit.
TEST(CountingAgainstPlain, OriginDamageSumsInTheOrderOfTheInstants)
{
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoir;
    // A curve with plenty of distinct answers, so that the order of the sum shows.
    const auto curve = [](double range, double largest, double factor) {
        return static_cast<std::int32_t>(1.0 + 7.0e6 / (1.0 + (range / factor) * (range / factor) + 0.001 * largest));
    };
    const auto damages = [&curve](const double* ranges, std::size_t count, double largest, double factor,
                                  double* inverses) {
        for (std::size_t k = 0; k < count; ++k)
            inverses[k] = 1.0 / static_cast<double>(curve(ranges[k], largest, factor));
    };
    std::mt19937 random(77);
    const auto generators = Generators();
    int skipped = 0;  // damages known to be below the one to beat without being summed in order
    for (int trial = 0; trial < 3000; ++trial) {
        const std::size_t n = 3 + random() % 30;
        std::vector<std::int32_t> rows(n);
        std::int32_t number = static_cast<std::int32_t>(random() % 5);
        for (std::int32_t& row : rows) {
            row = number;
            number += 1 + static_cast<std::int32_t>(random() % 3);
        }
        const bool steps = trial % 2 == 0;
        std::vector<double> shear(n);
        for (double& value : shear) {
            value = steps ? 0.005 * static_cast<double>(random() % 9) + 20.0 * static_cast<double>(random() % 3)
                          : std::uniform_real_distribution<double>(-100.0, 100.0)(random);
        }
        for (const CPelnoFatigueCountingMethod* method :
             {static_cast<const CPelnoFatigueCountingMethod*>(&rainflow),
              static_cast<const CPelnoFatigueCountingMethod*>(&reservoir)}) {
            OriginDamage damage(rows, *method);
            for (std::size_t origin = 0; origin < n; ++origin) {
                History series;
                double largest = 0.0;
                for (std::size_t k = 0; k <= n; ++k) {
                    const std::size_t row = (origin + k) % n;
                    const double value = k == n ? 0.0 : 2.0 * std::fabs(shear[row] - shear[origin]);
                    series.instants.push_back(rows[row]);
                    series.values.push_back(value);
                    largest = std::max(largest, value);
                }
                double expected = 0.0;
                const bool isRainflow = method == &rainflow;
                plain::Output out;
                try {
                    out = isRainflow ? plain::RainFlow(series.instants, series.values)
                                     : plain::Reservoir(series.instants, series.values);
                } catch (const plain::CountError& error) {
                    const std::int32_t code = RaisedError([&] {
                                                  damage.Damage(static_cast<std::int32_t>(origin), series.values.data(),
                                                                largest, 0.2, damages);
                                              }).first;
                    ASSERT_EQ(code, error.code) << "trial " << trial;
                    continue;
                }
                for (const LoadingCycle& cycle : out.byInstants) {
                    expected += 1.0 / static_cast<double>(curve(cycle.Range, largest, 0.2));
                }
                const double got =
                    damage.Damage(static_cast<std::int32_t>(origin), series.values.data(), largest, 0.2, damages);
                ASSERT_EQ(got, expected) << (isRainflow ? "rainflow" : "reservoir") << " trial " << trial << " origin "
                                         << origin;
                // Against a damage to beat: the damage itself wherever it reaches it; otherwise a
                // value between the two, which does not beat it either.
                for (const double beaten : {expected, std::nextafter(expected, 0.0), std::nextafter(expected, 1.0),
                                            expected * (1.0 + 1e-12), expected * 1.5, expected * 0.5}) {
                    const double against = damage.Damage(static_cast<std::int32_t>(origin), series.values.data(),
                                                         largest, 0.2, damages, beaten);
                    if (expected >= beaten) {
                        ASSERT_EQ(against, expected) << "trial " << trial << " beaten " << beaten;
                    } else {
                        ASSERT_LE(against, beaten) << "trial " << trial;
                        ASSERT_GE(against, expected) << "trial " << trial;
                        skipped += against == beaten ? 1 : 0;
                    }
                }
            }
        }
    }
    EXPECT_GT(skipped, 1000);
}

// One counting object shared by several threads, each counting its own series through the
// const interface at the same time: every count is the one the object gives alone (its scratch
// is per thread). ThreadSanitizer runs this test.
TEST(CountingThreads, OneObjectCountsFromSeveralThreadsAtOnce)
{
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoir;
    for (const CPelnoFatigueCountingMethod* method :
         std::initializer_list<const CPelnoFatigueCountingMethod*> {&rainflow, &reservoir}) {
        constexpr int kThreads = 4;
        constexpr int kSeries = 60;
        std::vector<std::vector<double>> series(kThreads * kSeries);
        std::mt19937 random(20261213);
        std::uniform_real_distribution<double> value(-50.0, 50.0);
        for (auto& values : series) {
            values.resize(40);
            for (double& v : values) v = value(random);
            values.back() = values.front();  // periodic, so the reservoir counts it too
        }
        std::vector<std::int32_t> instants(40);
        for (std::int32_t i = 0; i < 40; ++i) instants[static_cast<std::size_t>(i)] = i;
        // Alone, first.
        std::vector<std::vector<double>> alone(series.size());
        for (std::size_t k = 0; k < series.size(); ++k) {
            CyclesByInstants byInstants;
            CyclesByRange byRange;
            method->LoadingCycles(40, instants.data(), series[k].data(), byInstants, byRange);
            for (const LoadingCycle& cycle : byInstants) alone[k].push_back(cycle.Range);
        }
        std::vector<std::vector<double>> together(series.size());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int s = 0; s < kSeries; ++s) {
                    const std::size_t k = static_cast<std::size_t>(t * kSeries + s);
                    CyclesByInstants byInstants;
                    CyclesByRange byRange;
                    method->LoadingCycles(40, instants.data(), series[k].data(), byInstants, byRange);
                    for (const LoadingCycle& cycle : byInstants) together[k].push_back(cycle.Range);
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(together, alone);
    }
}
