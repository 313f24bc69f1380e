// The line that the S-N curves give above the damage of every cycle of a count, checked on the
// curves' own answers: every range of a dense grid from 0 to the largest range (with the
// endurance and cut-off limits, their neighbours, and the ranges where the integer N steps
// near the largest), for largest ranges around both limits and far above; for the unwelded
// curve of several Rm and for fatigue classes whose slopes meet, jump up or jump down at the
// endurance limit, or reach the top of the 32-bit count.

#include "model/CycleDamageLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/CPelnoFatigueClasse.h"
#include "model/CPelnoFatigueUWCourbe.h"

namespace {

constexpr double kFactor = 0.2;  // the searches' coefficient

// The ranges checked below largest: a uniform grid, the limits (times the factor) and their
// neighbours, and the ranges next to largest.
std::vector<double> Ranges(double largest, double endurance, double cutOff)
{
    std::vector<double> ranges;
    const int steps = 4000;
    for (int k = 0; k <= steps; ++k) ranges.push_back(largest * k / steps);
    for (const double limit : {endurance * kFactor, cutOff * kFactor}) {
        double below = limit;
        double above = limit;
        for (int k = 0; k < 8; ++k) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e300);
            ranges.push_back(below);
            ranges.push_back(above);
        }
        ranges.push_back(limit);
        for (int k = 1; k <= 200; ++k) ranges.push_back(limit * (1.0 - 1e-4 * k));
    }
    double near = largest;
    for (int k = 0; k < 200; ++k) {
        ranges.push_back(near);
        near = largest * (1.0 - 1e-5 * (k + 1));
    }
    return ranges;
}

std::vector<double> Largest(double endurance, double cutOff)
{
    std::vector<double> largest;
    // The fatigue classes compare the largest range as given with the endurance limit.
    for (const double limit : {endurance * kFactor, cutOff * kFactor, endurance}) {
        largest.push_back(limit);
        largest.push_back(std::nextafter(limit, 0.0));
        largest.push_back(std::nextafter(limit, 1e300));
        largest.push_back(limit * 1.001);
        largest.push_back(limit * 0.999);
    }
    for (double x = 0.01; x < 1e5; x *= 1.37) largest.push_back(x);
    return largest;
}

// Checks the line on every range; returns how many lines were given.
template <class Query>
int CheckLines(const Query& query, double endurance, double cutOff, const std::string& what)
{
    int given = 0;
    const double e = CycleDamageLine::Unlimited();
    for (const double largest : Largest(endurance, cutOff)) {
        CycleDamageLine line;
        if (!query.DamageLine(largest, kFactor, line)) {
            // No line only where the count at the largest range (or the end of the second slope)
            // is below 16, or for nothing to bound.
            const std::int32_t count = query.PermissibleCycles(largest, largest, kFactor);
            if (count >= 16 && largest > 0.0) {
                const bool secondBelow = largest / kFactor >= endurance;
                EXPECT_TRUE(secondBelow) << what << " largest " << largest;
            }
            continue;
        }
        ++given;
        EXPECT_GE(line.base, e) << what;
        EXPECT_GE(line.slope, 0.0) << what;
        const std::vector<double> ranges = Ranges(largest, endurance, cutOff);
        std::vector<double> damages(ranges.size());
        query.CycleDamages(ranges.data(), ranges.size(), largest, kFactor, damages.data());
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            if (ranges[k] > largest) continue;
            const double single = 1.0 / static_cast<double>(query.PermissibleCycles(ranges[k], largest, kFactor));
            EXPECT_EQ(damages[k], single) << what;
            const bool below = damages[k] <= line.base + line.slope * ranges[k];
            EXPECT_TRUE(below) << what << " largest " << largest << " range " << ranges[k] << " damage " << damages[k]
                               << " line " << line.base + line.slope * ranges[k];
            if (!below) return given;
        }
    }
    return given;
}

}  // namespace

TEST(CycleDamageLine, AboveEveryCycleOfTheUnweldedCurve)
{
    for (const double rm : {50.001, 120.0, 400.0, 1000.0, 2500.0}) {
        CPelnoFatigueUWCourbe curve;
        curve.SetDefinition("C", rm);
        const int given =
            CheckLines(curve.GetQuery(), curve.GetDSigmaD(), curve.GetDSigmaC(), "Rm " + std::to_string(rm));
        EXPECT_GT(given, 20) << rm;
    }
}

TEST(CycleDamageLine, AboveEveryCycleOfFatigueClasses)
{
    struct Case {
        const char* name;
        double dSigmaD, dSigmaC, m1, c1, m2, c2;
    };
    // C1 = 2e6 DD^m1 and C2 = 2e6 DD^m2 make the slopes meet at DD; the others jump.
    const double dd = 52.63;
    const Case cases[] = {
        {"slopes meet", dd, 28.9, 3.0, 2e6 * std::pow(dd, 3.0), 5.0, 2e6 * std::pow(dd, 5.0)},
        {"second slope above the first at DD", dd, 28.9, 3.0, 2e6 * std::pow(dd, 3.0), 5.0, 2e5 * std::pow(dd, 5.0)},
        {"second slope far above the first at DD", dd, 28.9, 3.0, 2e6 * std::pow(dd, 3.0), 5.0,
         2e3 * std::pow(dd, 5.0)},
        {"second slope below the first at DD", dd, 28.9, 3.0, 2e6 * std::pow(dd, 3.0), 5.0, 2e8 * std::pow(dd, 5.0)},
        {"steep, near the top of the count", 120.0, 80.0, 1.0001, 1.5e10, 22.0, 1e9 * std::pow(120.0, 22.0)},
        {"counts beyond the 32-bit top", 40.0, 10.0, 3.0, 1e18, 5.0, 1e20},
        {"low powers", 10.0, 6.0, 1.2, 2e9, 1.5, 3e9},
    };
    for (const Case& c : cases) {
        CPelnoFatigueClasse fatigueClass;
        fatigueClass.SetDefinition("K", 2000000, 100000000, c.dSigmaC, c.m1, c.c1, c.m2, c.c2, c.dSigmaD);
        const int given = CheckLines(fatigueClass.GetQuery(), c.dSigmaD, c.dSigmaC, c.name);
        EXPECT_GT(given, 5) << c.name;
    }
}

// Below 16 cycles at the largest range the truncation of N weighs too much: no line.
TEST(CycleDamageLine, NoLineWhereTheCountIsBelowSixteen)
{
    CPelnoFatigueUWCourbe curve;
    curve.SetDefinition("C", 400.0);
    const CPelnoFatigueUWCourbe::Query query = curve.GetQuery();
    // N = (46000 / (x - 0.63 Rm + 11.5))^2 < 16 for x - 240.5 > 11500: x = 12000, range 2400.
    CycleDamageLine line;
    ASSERT_LT(query.PermissibleCycles(2400.0, 2400.0, kFactor), 16);
    EXPECT_FALSE(query.DamageLine(2400.0, kFactor, line));
    EXPECT_TRUE(query.DamageLine(100.0, kFactor, line));
    EXPECT_FALSE(query.DamageLine(0.0, kFactor, line));
    EXPECT_FALSE(query.DamageLine(std::nan(""), kFactor, line));
}
