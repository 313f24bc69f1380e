#include "damage/search/CriticalPlaneSearch.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

#include "damage/counting/StressTolerance.h"
#include "damage/search/OrderedParallelLoop.h"
#include "damage/search/OriginDamage.h"
#include "damage/search/SeriesStretch.h"

namespace {

// The n + 1 values of the DSigmaEq series seen from the origin: records origin .. n-1, then
// 0 .. origin-1, then the origin again with 0. Returns the largest value (0 at least).
double SeriesValues(std::int32_t n, const double* shearY, const double* shearZ, std::int32_t origin, bool applyFactor,
                    double factor, double* values) noexcept
{
    const std::size_t count = static_cast<std::size_t>(n);
    const std::size_t from = static_cast<std::size_t>(origin);
    const double originY = shearY[from];
    const double originZ = shearZ[from];
    double largest =
        SeriesStretch(count - from, shearY + from, shearZ + from, originY, originZ, applyFactor, factor, values, 0.0);
    largest =
        SeriesStretch(from, shearY, shearZ, originY, originZ, applyFactor, factor, values + (count - from), largest);
    values[count] = 0.0;
    return largest;
}

// What the search keeps of a plane once scored: its damage (the largest over its origins), the
// first origin that gives it, and the sum of the positive normal stresses of its records.
// bounded: some origins were skipped against the threshold, so that damage and origin are
// only those of the origins counted, and upper is above the plane's true damage.
struct PlaneScore {
    double damage = 0.0;
    double normalSum = 0.0;
    std::int32_t origin = -1;
    bool bounded = false;
    double upper = 0.0;
};

// Skipping, and why it changes nothing.
//
// The damage of an origin is D = sum over its cycles of 1/N. The counts keep two bounds on a
// closed series of n + 1 points (both tested with the counting methods): at most n + 2 cycles,
// and their ranges sum to at most V / 2 + 0.01 per counted cycle, V the variation of the series
// (V / 2 exactly without the 0.01 tolerance; each cycle below 0.02 can lose up to 0.01 of it).
// The curve gives a line base + slope r above every cycle's damage for the largest range of
// the series (CycleDamageLine; base, slope >= 0). Hence
//     D <= (n + 2) base + slope (V / 2 + 0.01 (n + 2))                                  (B)
// which OriginBound computes larger by a relative (4 n + 64) 2^-53: the rounding of the sum of
// the variation (n terms), of the ranges and of the damages (n + 2 terms), and of (B)'s own
// few operations, each within (terms + 1) units of 2^-53 relatively. A series whose largest
// value is below the 0.01 tolerance gives no cycle (a range is the difference of two of its
// values, so within [0, largest]): D = 0.
//
// Three bounds of that form, from the cheapest:
//   - whole plane: the shear vector tau of the records runs over a closed path of length P (the
//     records in order and back to the first) inside a box. From any origin the series value
//     of a record is 2 f |tau - tau(origin)| (f the factor when applied, else 1), its steps are
//     each at most 2 f times a step of the path (the last step goes back to the origin), so
//     V <= 2 f P; and every value is at most 2 f times the box's diagonal. The line at a
//     larger largest range is still above every cycle: the largest range only decides whether
//     the second slope applies, and where it then applies the line lies above it while the
//     unlimited life it replaces stays below the line's base.
//   - origin, before its series: the same with the farthest corner of the box from the origin;
//   - origin, from its series: the exact largest value and variation.
// The computed values carry rounding: every series value is within 16 units of 2^-53 of
// 2 f |tau - tau(origin)| (a difference, two squares, a sum, a root, two products), the box
// distances and the path length within (n + 16) of them; the bounds take them larger by so
// much, and V larger by 32 units per point times the largest value.
//
// An origin whose bound is below the plane's best so far cannot change the plane's damage nor
// its origin (a later origin wins only when strictly greater): skipped, the plane stays exact.
// An origin whose bound is below the threshold (the best of the planes scored before this
// one, in loop order, as this worker knows it, minus 4e-8) is skipped and the plane marked
// bounded with upper, the largest bound so skipped; so is an origin counted whose damage comes
// out not above the threshold (its sum is then not put in order), upper taking that damage. At the end, a plane whose
// counted damage exceeds upper is exact after all. In the comparison, in loop order on the calling thread, a bounded
// plane whose true damage x <= max(damage, upper) = U could win or tie against the real best D* is scored again in full
// (no threshold) first. It cannot when (rounding being monotonic):
//   - U <= D* and not |U - D*| < 1e-8: then x <= D* <= D* + 1e-8 (rounded), and the rounded
//     |x - D*| is at least the rounded |U - D*|, so neither the win nor the tie holds;
//   - U <= D* + 1e-8 (rounded) and its normal sum is not above the best's: no win, and the
//     tie-break needs a larger sum. (The normal sum is always computed in full, in the same
//     order, before any skipping: a plane's sum is exact whether it was skipped or not.)
//   - welded zones: U <= D* (a plane wins only when strictly greater).
// So the planes that become the best, in the same order, with their damage, origin and sum,
// are those of the search without skipping, whatever the threshold: it only decides how much
// is skipped, never what is found. The threshold is read just before a plane is taken, from
// planes handed out before it; a chain of tie-breaks can leave D* below it, which only costs
// a rescoring. With the damage map asked for, no origin is skipped against the threshold
// (the map shows every plane's exact damage and origin).
//
// A skipped count cannot hide an error: the series of an origin starts and ends at 0 exactly
// (the origin against itself), so the reservoir's test of a periodic history always passes;
// the procedures raise 220 for fewer than 3 records before the search; and a count of a
// finite series raises nothing else. A series with a value that is not finite gives a bound
// that is infinite or not a number, never below a threshold: it is counted.

// Scores planes one after the other with the buffers of one thread: nothing is allocated per
// plane or per origin once built.
class PlaneScorer {
public:
    PlaneScorer(const std::vector<std::int32_t>& instants, const std::vector<StressTensor>& totals,
                const CriticalPlaneSearch::SearchRules& rules, const CPelnoFatigueCountingMethod& method,
                CycleDamagesRef damages, const CriticalPlaneSearch::DamageLineRef* line)
        : totals_(totals), rules_(rules), damages_(damages), line_(line),
          n_(static_cast<std::int32_t>(instants.size())), shearY_(instants.size()), shearZ_(instants.size()),
          values_(instants.size() + 1), damage_(instants, method)
    {
    }

    // threshold: origins whose bound is below it may be skipped (lowest: none).
    PlaneScore Score(double theta, double phi, double threshold)
    {
        const std::size_t n = static_cast<std::size_t>(n_);
        const PlaneBasis basis = CriticalPlaneSearch::Basis(theta, phi);
        PlaneScore score;
        double normalSum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const StressTensor& total = totals_[i];
            const double normal = CriticalPlaneSearch::Project(total, basis.x, basis.x);
            shearY_[i] = CriticalPlaneSearch::Project(total, basis.x, basis.y);
            shearZ_[i] = CriticalPlaneSearch::Project(total, basis.x, basis.z);
            if (normal > 0.0) normalSum += normal;
        }
        score.normalSum = normalSum;
        score.damage = std::numeric_limits<double>::lowest();
        pairs_ += n;

        const double scale = rules_.applyFactor ? rules_.factor : 1.0;
        const bool bounding = line_ != nullptr && n > 0 && std::isfinite(scale) && scale >= 0.0;
        CriticalPlaneSearch::ShearPath path;
        if (bounding) {
            path = CriticalPlaneSearch::ShearPath::Of(n, shearY_.data(), shearZ_.data());
            if (threshold > std::numeric_limits<double>::lowest()) {
                const double largest = path.Largest(scale);
                const double bound = CriticalPlaneSearch::OriginBound(n + 1, largest, path.Variation(scale, largest),
                                                                      CriticalPlaneSearch::kSearchCoefficient, *line_);
                if (bound < threshold) {
                    score.bounded = true;
                    score.upper = bound;
                    pairsSkipped_ += n;
                    ++planesSkipped_;
                    return score;
                }
            }
        }

        double upper = std::numeric_limits<double>::lowest();
        bool bounded = false;
        // Whether an origin whose bound is given is skipped: below the plane's best so far it
        // changes nothing; below the threshold it marks the plane bounded.
        const auto skip = [&](double bound) {
            if (bound < score.damage) return true;
            if (bound < threshold) {
                bounded = true;
                if (bound > upper) upper = bound;
                return true;
            }
            return false;
        };
        for (std::int32_t origin = 0; origin < n_; ++origin) {
            if (bounding) {
                const std::size_t at = static_cast<std::size_t>(origin);
                const double corner = path.LargestFrom(shearY_[at], shearZ_[at], scale);
                if (skip(CriticalPlaneSearch::OriginBound(n + 1, corner, path.Variation(scale, corner),
                                                          CriticalPlaneSearch::kSearchCoefficient, *line_))) {
                    ++pairsSkipped_;
                    continue;
                }
            }
            const double largest = Series(static_cast<std::size_t>(origin));
            ++series_;
            if (bounding) {
                double variation = 0.0;
                for (std::size_t k = 0; k < n; ++k) variation += std::fabs(values_[k + 1] - values_[k]);
                if (skip(CriticalPlaneSearch::OriginBound(n + 1, largest, variation,
                                                          CriticalPlaneSearch::kSearchCoefficient, *line_))) {
                    ++pairsSkipped_;
                    continue;
                }
            }
            // Only a damage above the best so far, and above the threshold, counts: one certainly
            // below the larger of the two is not summed in order (that larger value comes back,
            // which the damage does not exceed). Not above the threshold: the origin is skipped
            // against it, its damage at most the value returned.
            const double beaten = std::max(score.damage, threshold);
            ++counted_;
            const double damage = damage_.Damage(origin, values_.data(), largest,
                                                 CriticalPlaneSearch::kSearchCoefficient, damages_, beaten);
            if (threshold > score.damage && !(damage > threshold)) {
                bounded = true;
                if (damage > upper) upper = damage;
                continue;
            }
            if (damage > score.damage) {
                score.damage = damage;
                score.origin = origin;
            }
        }
        // Every origin skipped against the threshold is below the damage found: exact after all.
        if (bounded && !(upper < score.damage)) {
            score.bounded = true;
            score.upper = std::max(upper, score.damage);
        }
        return score;
    }

    void AddCounts(CriticalPlaneSearch::SkipCounts& counts) const
    {
        counts.pairs += pairs_;
        counts.pairsSkipped += pairsSkipped_;
        counts.planesSkipped += planesSkipped_;
        counts.series += series_;
        counts.counted += counted_;
    }

private:
    // The DSigmaEq series from the origin, into values_.
    double Series(std::size_t origin)
    {
        return SeriesValues(n_, shearY_.data(), shearZ_.data(), static_cast<std::int32_t>(origin), rules_.applyFactor,
                            rules_.factor, values_.data());
    }

    const std::vector<StressTensor>& totals_;
    const CriticalPlaneSearch::SearchRules& rules_;
    CycleDamagesRef damages_;
    const CriticalPlaneSearch::DamageLineRef* line_;
    std::int32_t n_;
    std::vector<double> shearY_;
    std::vector<double> shearZ_;
    std::vector<double> values_;
    OriginDamage damage_;
    std::size_t pairs_ = 0;
    std::size_t pairsSkipped_ = 0;
    std::size_t planesSkipped_ = 0;
    std::size_t series_ = 0;
    std::size_t counted_ = 0;
};

}  // namespace

unsigned CriticalPlaneSearch::AvailableThreads() noexcept
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
    const int count = CPU_COUNT(&allowed);
    return count > 0 ? static_cast<unsigned>(count) : 1;
}

PlaneBasis CriticalPlaneSearch::Basis(double theta, double phi) noexcept
{
    const double cosTheta = std::cos(theta);
    const double sinTheta = std::sin(theta);
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    PlaneBasis basis {};
    basis.x[0] = cosTheta * cosPhi;
    basis.x[1] = sinTheta * cosPhi;
    basis.x[2] = sinPhi;
    basis.y[0] = -sinTheta;
    basis.y[1] = cosTheta;
    basis.y[2] = 0.0;
    basis.z[0] = -sinPhi * cosTheta;
    basis.z[1] = -sinPhi * sinTheta;
    basis.z[2] = cosPhi;
    return basis;
}

double CriticalPlaneSearch::Project(const StressTensor& s, const double (&a)[3], const double (&b)[3]) noexcept
{
    // Sxx, Sxy, Sxz, Syy, Syz, Szz as the full symmetric matrix.
    const double m[3][3] = {{s[0], s[1], s[2]}, {s[1], s[3], s[4]}, {s[2], s[4], s[5]}};
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) sum += (a[i] * m[i][j]) * b[j];
    }
    return sum;
}

const std::vector<double>& CriticalPlaneSearch::Angles()
{
    static const std::vector<double> angles = [] {
        std::vector<double> values;
        for (double angle = 0.0; angle < kAngleBound; angle += kAngleStep) values.push_back(angle);
        return values;
    }();
    return angles;
}

CriticalPlaneSearch::CriticalPlaneSearch(const std::vector<std::int32_t>& instants,
                                         const std::vector<StressTensor>& totals)
    : instants_(instants), totals_(totals)
{
}

double CriticalPlaneSearch::Series(std::int32_t n, const std::int32_t* instants, const double* shearY,
                                   const double* shearZ, std::int32_t origin, bool applyFactor, double factor,
                                   std::int32_t* seriesInstants, double* seriesValues) noexcept
{
    std::int32_t j = origin;
    for (std::int32_t k = 0; k < n; ++k) {
        seriesInstants[k] = instants[j];
        if (++j == n) j = 0;
    }
    seriesInstants[n] = instants[origin];
    return SeriesValues(n, shearY, shearZ, origin, applyFactor, factor, seriesValues);
}

CriticalPlaneSearch::Plane CriticalPlaneSearch::Run(const SearchRules& rules, const CPelnoFatigueCountingMethod& method,
                                                    PermissibleCyclesRef curve,
                                                    FunctionRef<void(const Plane&)> onNewBest, unsigned threads,
                                                    const Observers* observers)
{
    const auto damages = [curve](const double* ranges, std::size_t count, double largest, double factor,
                                 double* inverses) {
        for (std::size_t k = 0; k < count; ++k) {
            inverses[k] = 1.0 / static_cast<double>(curve(ranges[k], largest, factor));
        }
    };
    return Run(rules, method, CycleDamagesRef(damages), onNewBest, threads, observers);
}

namespace {

// Rounding: a series value is within 16 units of 2^-53 of 2 f |tau - tau(origin)|; the box
// distances and the path length (n steps summed) within n + 16 of them.
double PathRounding(std::size_t n) noexcept
{
    return 1.0 + (static_cast<double>(n) + 17.0) * 0x1p-52;
}
constexpr double kValueRounding = 1.0 + 16.0 * 0x1p-52;

}  // namespace

CriticalPlaneSearch::ShearPath CriticalPlaneSearch::ShearPath::Of(std::size_t n, const double* shearY,
                                                                  const double* shearZ) noexcept
{
    ShearPath path;
    path.n = n;
    if (n == 0) return path;
    path.minY = path.maxY = shearY[0];
    path.minZ = path.maxZ = shearZ[0];
    double length = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double y = shearY[i];
        const double z = shearZ[i];
        path.minY = std::min(path.minY, y);
        path.maxY = std::max(path.maxY, y);
        path.minZ = std::min(path.minZ, z);
        path.maxZ = std::max(path.maxZ, z);
        const std::size_t next = i + 1 == n ? 0 : i + 1;
        const double dy = shearY[next] - y;
        const double dz = shearZ[next] - z;
        length += std::sqrt(dy * dy + dz * dz);
    }
    path.length = length * PathRounding(n);
    return path;
}

double CriticalPlaneSearch::ShearPath::Largest(double scale) const noexcept
{
    const double dy = maxY - minY;
    const double dz = maxZ - minZ;
    return 2.0 * scale * std::sqrt(dy * dy + dz * dz) * PathRounding(n) * kValueRounding;
}

double CriticalPlaneSearch::ShearPath::LargestFrom(double y, double z, double scale) const noexcept
{
    const double ay = std::max(maxY - y, y - minY);
    const double az = std::max(maxZ - z, z - minZ);
    return 2.0 * scale * std::sqrt(ay * ay + az * az) * PathRounding(n) * kValueRounding;
}

double CriticalPlaneSearch::ShearPath::Variation(double scale, double largest) const noexcept
{
    // 2 f P, and 32 units of 2^-53 per point times the largest value for the rounding of the
    // values (each within 16 units of 2^-53 of its exact value, and a step meets two of them),
    // counted as 32 units of 2^-52.
    const double points = static_cast<double>(n) + 1.0;
    return 2.0 * scale * length * kValueRounding + points * 32.0 * 0x1p-52 * largest;
}

double CriticalPlaneSearch::OriginBound(std::size_t points, double largest, double variation, double factor,
                                        const DamageLineRef& line) noexcept
{
    if (!(largest >= 0.0) || !(variation >= 0.0)) return std::numeric_limits<double>::infinity();
    if (largest < kStressTolerance) return 0.0;
    CycleDamageLine cycle;
    if (!line(largest, factor, cycle)) return std::numeric_limits<double>::infinity();
    const double n = static_cast<double>(points) - 1.0;
    const double cycles = n + 2.0;
    const double bound = cycles * cycle.base + cycle.slope * (variation / 2.0 + kStressTolerance * cycles);
    const double rounding = 1.0 + (4.0 * n + 64.0) * 0x1p-53;
    const double result = bound * rounding;
    return std::isnan(result) ? std::numeric_limits<double>::infinity() : result;
}

CriticalPlaneSearch::Plane CriticalPlaneSearch::Run(const SearchRules& rules, const CPelnoFatigueCountingMethod& method,
                                                    CycleDamagesRef damages, FunctionRef<void(const Plane&)> onNewBest,
                                                    unsigned threads, const Observers* observers,
                                                    const DamageLineRef* line, double thresholdMargin)
{
    const double lowest = std::numeric_limits<double>::lowest();
    const std::vector<double>& angles = Angles();
    const std::size_t perAngle = angles.size();
    const std::size_t planes = perAngle * perAngle;

    // The scorers, each with its own counting object (the method itself for the first), all
    // made before any thread starts.
    const std::size_t workers =
        method.CountsByIndex() ? std::max<std::size_t>(1, std::min<std::size_t>(threads, planes)) : 1;
    std::vector<std::unique_ptr<CPelnoFatigueCountingMethod>> clones;
    std::vector<std::unique_ptr<PlaneScorer>> scorers;
    scorers.push_back(std::make_unique<PlaneScorer>(instants_, totals_, rules, method, damages, line));
    for (std::size_t w = 1; w < workers; ++w) {
        clones.push_back(method.Clone());
        scorers.push_back(std::make_unique<PlaneScorer>(instants_, totals_, rules, *clones.back(), damages, line));
    }

    // Planes in loop order (Theta outer, Phi inner), scored by the workers, then compared in
    // that order on this thread: the first plane whose scoring failed is the error the search
    // raises, once the planes before it are compared.
    std::vector<PlaneScore> scores(planes);
    Plane best;
    best.theta = lowest;
    best.phi = lowest;
    best.origin = -1;
    best.damage = lowest;
    best.normalSum = 0.0;
    // The thresholds: the largest damage counted on a plane so far (a damage of one of its
    // origins, so at most the plane's), read by each worker before it takes a plane. With the
    // map asked for, none.
    const bool thresholds = line != nullptr && (observers == nullptr || observers->map == nullptr);
    std::atomic<double> known {lowest};
    std::vector<double> threshold(workers, lowest);
    const std::function<void(std::size_t)> taking = [&](std::size_t worker) {
        const double before = known.load();
        threshold[worker] = before > lowest ? before - thresholdMargin : lowest;
    };
    const auto score = [&](std::size_t worker, std::size_t plane) {
        PlaneScore& scored = scores[plane];
        scored = scorers[worker]->Score(angles[plane / perAngle], angles[plane % perAngle], threshold[worker]);
        double seen = known.load();
        while (scored.damage > seen && !known.compare_exchange_weak(seen, scored.damage)) { }
    };
    std::size_t rescored = 0;
    const auto compare = [&](std::size_t index) {
        PlaneScore& scored = scores[index];
        if (scored.bounded) {
            const double upper = scored.upper;
            bool out = false;
            if (rules.tieBreakOnNormalSum) {
                out = (upper <= best.damage && !(std::fabs(upper - best.damage) < 1e-8)) ||
                      (upper <= best.damage + 1e-8 && !(scored.normalSum > best.normalSum));
            } else {
                out = upper <= best.damage;
            }
            if (out) return;
            // It could win or tie: its damage and origin in full.
            scored = scorers[0]->Score(angles[index / perAngle], angles[index % perAngle], lowest);
            ++rescored;
        }
        bool wins = false;
        if (rules.tieBreakOnNormalSum) {
            wins = scored.damage > best.damage + 1e-8 ||
                   (std::fabs(scored.damage - best.damage) < 1e-8 && scored.normalSum > best.normalSum);
        } else {
            wins = scored.damage > best.damage;
        }
        if (wins) {
            const Plane plane {angles[index / perAngle], angles[index % perAngle], scored.origin, scored.damage,
                               scored.normalSum};
            onNewBest(plane);
            best = plane;
        }
    };
    OrderedParallelLoop::Run(workers, planes, score, compare, observers != nullptr ? &observers->progress : nullptr,
                             kProgressStep, thresholds ? &taking : nullptr);
    if (observers != nullptr && observers->map != nullptr) {
        observers->map->resize(planes);
        for (std::size_t index = 0; index < planes; ++index) {
            (*observers->map)[index] = PlaneDamage {scores[index].damage, scores[index].origin};
        }
    }
    if (observers != nullptr && observers->skips != nullptr) {
        SkipCounts counts;
        for (const auto& scorer : scorers) scorer->AddCounts(counts);
        counts.rescored = rescored;
        *observers->skips = counts;
    }
    return best;
}
