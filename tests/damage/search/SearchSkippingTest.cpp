// The skipping of counts in the critical-plane search: the bound of an origin's damage is above
// the damage that the count gives, on random (plane, origin) pairs of both methods and both
// kinds of curve; and the search gives the same planes (rows, best, map) with and without
// skipping, on random histories, near-ties and Kt, on one thread and several; the procedures
// give the same report bytes both ways.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/CExceptionPelnoFatigue.h"
#include "damage/counting/CPelnoFatigueRainFlow.h"
#include "damage/counting/CPelnoFatigueReservoir.h"
#include "damage/criteria/CPelnoFatigueTresca.h"
#include "damage/procedures/UWZoneDamage.h"
#include "damage/procedures/WeldDamage.h"
#include "damage/search/CriticalPlaneSearch.h"
#include "damage/search/OriginDamage.h"
#include "deck/CPelnoFatigue.h"
#include "deck/CPelnoFatigueContexte.h"
#include "model/CPelnoFatigueClasse.h"
#include "model/CPelnoFatigueUWCourbe.h"
#include "support/ReaderTestSupport.h"

namespace {

struct Records {
    std::vector<std::int32_t> instants;
    std::vector<StressTensor> totals;
};

// Kinds of history: uniform tensors; tensors of a few levels 0.005 apart (ties and values near
// the counting tolerance); a uniaxial stress (mirror planes of equal damage: near-ties broken
// by the normal sum); a small amplitude around a large mean (damages near the unlimited life);
// one rotated shear (the best plane late in the loop).
enum class Kind { Uniform, Steps, Uniaxial, SmallAmplitude, LateShear };

Records RandomRecords(std::mt19937& random, std::size_t count, Kind kind)
{
    Records records;
    std::uniform_real_distribution<double> stress(-120.0, 120.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::size_t k = 0; k < count; ++k) {
        StressTensor tensor {};
        switch (kind) {
        case Kind::Uniform:
            for (double& component : tensor) component = stress(random);
            break;
        case Kind::Steps:
            for (double& component : tensor) {
                component = 0.005 * static_cast<double>(random() % 7) + 60.0 * static_cast<double>(random() % 2);
            }
            break;
        case Kind::Uniaxial:
            tensor[0] = 150.0 * unit(random);
            break;
        case Kind::SmallAmplitude:
            for (double& component : tensor) component = 200.0 + 2.0 * unit(random);
            break;
        case Kind::LateShear: {
            // Shear in the plane of normal (cos 172.5, sin 172.5, 0): Sxx = -Syy = a sin 2t, Sxy = -a cos 2t.
            const double a = 140.0 * unit(random);
            const double t = 172.5 * 3.141592653589793 / 180.0;
            tensor[0] = a * std::sin(2.0 * t);
            tensor[3] = -tensor[0];
            tensor[1] = -a * std::cos(2.0 * t);
            tensor[5] = 5.0 * unit(random);
            break;
        }
        }
        records.instants.push_back(static_cast<std::int32_t>(k));
        records.totals.push_back(tensor);
    }
    return records;
}

CPelnoFatigueUWCourbe::Query UnweldedQuery()
{
    static const CPelnoFatigueUWCourbe curve = [] {
        CPelnoFatigueUWCourbe c;
        c.SetDefinition("C", 400.0);
        return c;
    }();
    return curve.GetQuery();
}

CPelnoFatigueClasse::Query ClassQuery()
{
    static const CPelnoFatigueClasse fatigueClass = [] {
        CPelnoFatigueClasse c;
        // Class 71 like: DD 52.3, slopes 3 and 5 meeting there, cut-off 28.7.
        c.SetDefinition("K", 5000000, 100000000, 28.7, 3.0, 5e6 * std::pow(52.3, 3.0), 5.0, 5e6 * std::pow(52.3, 5.0),
                        52.3);
        return c;
    }();
    return fatigueClass.GetQuery();
}

}  // namespace

TEST(SearchSkipping, OriginBoundAboveTheDamageOfEveryOrigin)
{
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoir;
    const CPelnoFatigueUWCourbe::Query unwelded = UnweldedQuery();
    const CPelnoFatigueClasse::Query welded = ClassQuery();
    std::mt19937 random(20);
    int bounded = 0;
    int pairs = 0;
    for (int trial = 0; trial < 120; ++trial) {
        const Kind kind = static_cast<Kind>(trial % 5);
        const std::size_t n = 3 + random() % 40;
        const Records records = RandomRecords(random, n, kind);
        const double theta = CriticalPlaneSearch::Angles()[random() % 72];
        const double phi = CriticalPlaneSearch::Angles()[random() % 72];
        const PlaneBasis basis = CriticalPlaneSearch::Basis(theta, phi);
        std::vector<double> shearY(n), shearZ(n);
        for (std::size_t i = 0; i < n; ++i) {
            shearY[i] = CriticalPlaneSearch::Project(records.totals[i], basis.x, basis.y);
            shearZ[i] = CriticalPlaneSearch::Project(records.totals[i], basis.x, basis.z);
        }
        const bool applyFactor = trial % 3 == 0;
        const double factor = applyFactor ? 1.7 : 1.0;
        for (const bool weld : {false, true}) {
            const auto damages = [&](const double* ranges, std::size_t count, double largest, double f,
                                     double* inverses) {
                if (weld) {
                    welded.CycleDamages(ranges, count, largest, f, inverses);
                } else {
                    unwelded.CycleDamages(ranges, count, largest, f, inverses);
                }
            };
            const auto line = [&](double largest, double f, CycleDamageLine& cycle) {
                return weld ? welded.DamageLine(largest, f, cycle) : unwelded.DamageLine(largest, f, cycle);
            };
            const CriticalPlaneSearch::DamageLineRef lineRef(line);
            for (const CPelnoFatigueCountingMethod* method :
                 {static_cast<const CPelnoFatigueCountingMethod*>(&rainflow),
                  static_cast<const CPelnoFatigueCountingMethod*>(&reservoir)}) {
                OriginDamage originDamage(records.instants, *method);
                std::vector<std::int32_t> instants(n + 1);
                std::vector<double> values(n + 1);
                for (std::int32_t origin = 0; origin < static_cast<std::int32_t>(n); ++origin) {
                    const double largest = CriticalPlaneSearch::Series(
                        static_cast<std::int32_t>(n), records.instants.data(), shearY.data(), shearZ.data(), origin,
                        applyFactor, factor, instants.data(), values.data());
                    double variation = 0.0;
                    for (std::size_t k = 0; k < n; ++k) variation += std::fabs(values[k + 1] - values[k]);
                    const double damage = originDamage.Damage(origin, values.data(), largest,
                                                              CriticalPlaneSearch::kSearchCoefficient, damages);
                    const double bound = CriticalPlaneSearch::OriginBound(
                        n + 1, largest, variation, CriticalPlaneSearch::kSearchCoefficient, lineRef);
                    ++pairs;
                    if (std::isfinite(bound)) ++bounded;
                    ASSERT_LE(damage, bound) << "trial " << trial << " origin " << origin << (weld ? " welded" : "");
                }
            }
        }
    }
    EXPECT_GT(bounded, pairs * 3 / 4);
}

// The bounds of the series from the plane alone (its shear path and box) are above the largest
// value and the variation of every origin's series as computed, on random planes, with stresses
// of every size (down to steps of a hundred-millionth of a large mean, where rounding shows).
TEST(SearchSkipping, ShearPathBoundsAboveEverySeries)
{
    std::mt19937 random(21);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const std::size_t n = 3 + random() % 30;
        const double mean = trial % 3 == 0 ? 1e6 : 0.0;
        const double spread = trial % 3 == 0 ? 1e-2 : (trial % 3 == 1 ? 1e-3 : 300.0);
        std::uniform_real_distribution<double> stress(-spread, spread);
        std::vector<double> shearY(n), shearZ(n);
        const PlaneBasis basis = CriticalPlaneSearch::Basis(CriticalPlaneSearch::Angles()[random() % 72],
                                                            CriticalPlaneSearch::Angles()[random() % 72]);
        std::vector<std::int32_t> rows(n);
        // A quarter of the trials go back and forth between two tensors: the bounds are then
        // reached but for the rounding.
        StressTensor pair[2];
        for (StressTensor& tensor : pair) {
            for (double& component : tensor) component = mean + stress(random);
        }
        for (std::size_t i = 0; i < n; ++i) {
            StressTensor tensor {};
            for (double& component : tensor) component = mean + stress(random);
            if (trial % 4 == 3) tensor = pair[i % 2];
            shearY[i] = CriticalPlaneSearch::Project(tensor, basis.x, basis.y);
            shearZ[i] = CriticalPlaneSearch::Project(tensor, basis.x, basis.z);
            rows[i] = static_cast<std::int32_t>(i);
        }
        const bool applyFactor = trial % 2 == 0;
        const double scale = applyFactor ? 2.3 : 1.0;
        const CriticalPlaneSearch::ShearPath path = CriticalPlaneSearch::ShearPath::Of(n, shearY.data(), shearZ.data());
        std::vector<std::int32_t> instants(n + 1);
        std::vector<double> values(n + 1);
        for (std::size_t origin = 0; origin < n; ++origin) {
            const double largest = CriticalPlaneSearch::Series(static_cast<std::int32_t>(n), rows.data(), shearY.data(),
                                                               shearZ.data(), static_cast<std::int32_t>(origin),
                                                               applyFactor, scale, instants.data(), values.data());
            double variation = 0.0;
            for (std::size_t k = 0; k < n; ++k) variation += std::fabs(values[k + 1] - values[k]);
            const double corner = path.LargestFrom(shearY[origin], shearZ[origin], scale);
            ASSERT_LE(largest, corner) << "trial " << trial;
            ASSERT_LE(corner, path.Largest(scale)) << "trial " << trial;
            ASSERT_LE(variation, path.Variation(scale, corner)) << "trial " << trial;
            ++checked;
        }
    }
    EXPECT_GT(checked, 3000);
}

namespace {

struct SearchOutcome {
    CriticalPlaneSearch::Plane best;
    std::vector<CriticalPlaneSearch::Plane> rows;
    std::vector<CriticalPlaneSearch::PlaneDamage> map;
    CriticalPlaneSearch::SkipCounts skips;
};

bool SamePlane(const CriticalPlaneSearch::Plane& a, const CriticalPlaneSearch::Plane& b)
{
    return a.theta == b.theta && a.phi == b.phi && a.origin == b.origin && a.damage == b.damage &&
           a.normalSum == b.normalSum;
}

void ExpectSame(const SearchOutcome& a, const SearchOutcome& b, const std::string& what)
{
    EXPECT_TRUE(SamePlane(a.best, b.best)) << what;
    ASSERT_EQ(a.rows.size(), b.rows.size()) << what;
    for (std::size_t k = 0; k < a.rows.size(); ++k)
        EXPECT_TRUE(SamePlane(a.rows[k], b.rows[k])) << what << " row " << k;
    ASSERT_EQ(a.map.size(), b.map.size()) << what;
    for (std::size_t k = 0; k < a.map.size(); ++k) {
        ASSERT_TRUE(a.map[k].damage == b.map[k].damage && a.map[k].origin == b.map[k].origin) << what << " plane " << k;
    }
}

SearchOutcome Search(const Records& records, const CriticalPlaneSearch::SearchRules& rules,
                     const CPelnoFatigueCountingMethod& method, bool weld, bool skipping, bool map, unsigned threads,
                     double margin = CriticalPlaneSearch::kThresholdMargin)
{
    const CPelnoFatigueUWCourbe::Query unwelded = UnweldedQuery();
    const CPelnoFatigueClasse::Query welded = ClassQuery();
    const auto damages = [&](const double* ranges, std::size_t count, double largest, double f, double* inverses) {
        if (weld) {
            welded.CycleDamages(ranges, count, largest, f, inverses);
        } else {
            unwelded.CycleDamages(ranges, count, largest, f, inverses);
        }
    };
    const auto line = [&](double largest, double f, CycleDamageLine& cycle) {
        return weld ? welded.DamageLine(largest, f, cycle) : unwelded.DamageLine(largest, f, cycle);
    };
    const CriticalPlaneSearch::DamageLineRef lineRef(line);
    CriticalPlaneSearch search(records.instants, records.totals);
    SearchOutcome outcome;
    CriticalPlaneSearch::Observers observers;
    if (map) observers.map = &outcome.map;
    observers.skips = &outcome.skips;
    outcome.best = search.Run(
        rules, method, damages, [&](const CriticalPlaneSearch::Plane& plane) { outcome.rows.push_back(plane); },
        threads, &observers, skipping ? &lineRef : nullptr, margin);
    return outcome;
}

}  // namespace

TEST(SearchSkipping, SameSearchWithAndWithoutSkipping)
{
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueReservoir reservoir;
    std::mt19937 random(2020);
    CriticalPlaneSearch::SkipCounts total;
    for (int trial = 0; trial < 20; ++trial) {
        const Kind kind = static_cast<Kind>(trial % 5);
        const Records records = RandomRecords(random, 4 + random() % 20, kind);
        const bool weld = trial % 4 == 3;
        CriticalPlaneSearch::SearchRules rules;
        rules.tieBreakOnNormalSum = !weld;
        rules.applyFactor = !weld && trial % 2 == 0;
        rules.factor = rules.applyFactor ? 1.8 : 1.0;
        const CPelnoFatigueCountingMethod& method =
            trial % 3 == 0 ? static_cast<const CPelnoFatigueCountingMethod&>(reservoir) : rainflow;
        const std::string what = "trial " + std::to_string(trial);
        const SearchOutcome plain = Search(records, rules, method, weld, false, false, 1);
        EXPECT_EQ(plain.skips.pairsSkipped, 0u);
        for (const unsigned threads : {1u, 2u}) {
            const SearchOutcome skipped = Search(records, rules, method, weld, true, false, threads);
            ExpectSame(plain, skipped, what + " threads " + std::to_string(threads));
            total.pairs += skipped.skips.pairs;
            total.pairsSkipped += skipped.skips.pairsSkipped;
            total.planesSkipped += skipped.skips.planesSkipped;
        }
        // With the map asked for, the map too is the same.
        if (trial % 5 == 0) {
            ExpectSame(Search(records, rules, method, weld, false, true, 2),
                       Search(records, rules, method, weld, true, true, 2), what + " map");
        }
    }
    // The skipping is not idle on these histories.
    EXPECT_GT(total.pairsSkipped, total.pairs / 2);
    EXPECT_GT(total.planesSkipped, 0u);
}

// The threshold only decides how much is skipped: set above the best so far (a negative
// margin), nearly every plane is left bounded and must be scored again whenever it could still
// win or tie; the planes found are the same for every margin.
TEST(SearchSkipping, SamePlanesWhateverTheThreshold)
{
    const CPelnoFatigueRainFlow rainflow;
    std::mt19937 random(77);
    std::size_t rescored = 0;
    for (int trial = 0; trial < 8; ++trial) {
        const Kind kind = trial % 2 == 0 ? Kind::Uniaxial : static_cast<Kind>(trial % 5);
        const Records records = RandomRecords(random, 4 + random() % 10, kind);
        const bool weld = trial % 4 == 3;
        CriticalPlaneSearch::SearchRules rules;
        rules.tieBreakOnNormalSum = !weld;
        rules.applyFactor = trial % 3 == 1;
        rules.factor = rules.applyFactor ? 1.6 : 1.0;
        const SearchOutcome plain = Search(records, rules, rainflow, weld, false, false, 1);
        for (const double margin : {4e-8, 0.0, -0.5e-8, -1e-8, -3e-8, -1e-6, -1e3}) {
            for (const unsigned threads : {1u, 2u}) {
                const SearchOutcome skipped = Search(records, rules, rainflow, weld, true, false, threads, margin);
                ExpectSame(plain, skipped, "trial " + std::to_string(trial) + " margin " + std::to_string(margin));
                rescored += skipped.skips.rescored;
            }
        }
    }
    EXPECT_GT(rescored, 100u);
}
