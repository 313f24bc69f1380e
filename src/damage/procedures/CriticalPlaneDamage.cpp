/*
 * Carries out the critical-plane steps both procedures share: ReadRows copies a history into
 * parallel arrays, Search finds the plane over the totals, OnPlane projects every record onto it,
 * Series builds the DSigmaEq history from those shears, CountCycles counts it, and Quantities
 * turns each counted cycle into its quantities. Cycles name instants, which IndexOf maps back to
 * positions in the rows. Only CountCycles changes the object, passing its two cycle containers to
 * the counting method, so calls run in that order: Search, OnPlane, Series, CountCycles,
 * Quantities.
 */
#include "damage/procedures/CriticalPlaneDamage.h"

#include "app/ErrorCode.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Componentwise a minus b; equivalent stresses are taken of such changes between instants.
StressTensor Difference(const StressTensor& a, const StressTensor& b)
{
    StressTensor d {};
    for (std::size_t k = 0; k < d.size(); ++k) d[k] = a[k] - b[k];
    return d;
}

// Componentwise sum, rebuilding a linearised tensor from its mechanical and thermal parts.
StressTensor Sum(const StressTensor& a, const StressTensor& b)
{
    StressTensor s {};
    for (std::size_t k = 0; k < s.size(); ++k) s[k] = a[k] + b[k];
    return s;
}

}  // namespace

// zoneKt scales the plane stresses only when geometric; ties between planes are settled on the
// normal sum, and the SigmaEq quantities are computed.
CriticalPlaneDamage::Rules CriticalPlaneDamage::UnweldedZone(bool geometric, double zoneKt)
{
    Rules rules;
    rules.search.applyFactor = geometric;
    rules.search.factor = zoneKt;
    rules.search.tieBreakOnNormalSum = true;
    rules.equivalentStress = true;
    return rules;
}

// No factor, ties kept on the first plane, and no SigmaEq quantities.
CriticalPlaneDamage::Rules CriticalPlaneDamage::WeldSeam()
{
    Rules rules;
    rules.search.applyFactor = false;
    rules.search.factor = 1.0;
    rules.search.tieBreakOnNormalSum = false;
    rules.equivalentStress = false;
    return rules;
}

// One entry per record in the order the history's records iterate, so index i of each of the five
// vectors describes the same record.
CriticalPlaneDamage::RecordRows CriticalPlaneDamage::ReadRows(const CPelnoFatigueHistorique& history)
{
    RecordRows rows;
    for (const auto& entry : history.GetRecords()) {
        const CPelnoFatigueReleve& record = entry.second.GetRecord();
        rows.instants.push_back(entry.first);
        rows.totals.push_back(record.GetSij());
        rows.mechanical.push_back(record.GetSijLM());
        rows.thermal.push_back(record.GetSijLT());
        rows.temperatures.push_back(record.GetTemperature());
    }
    return rows;
}

// Linear search; with duplicate instants the first one is returned.
std::size_t CriticalPlaneDamage::IndexOf(const std::vector<std::int32_t>& instants, std::int32_t instant,
                                         const MethodLogName& log)
{
    const auto found = std::find(instants.begin(), instants.end(), instant);
    if (found == instants.end()) log.Raise(ErrorCode::InternalError, "%s : Internal error");
    return static_cast<std::size_t>(found - instants.begin());
}

CycleQuantities CriticalPlaneDamage::LinearisedQuantities(const LoadingCycle& cycle, const RecordRows& rows,
                                                          const CPelnoFatiguePlasticityCriteria& criterion,
                                                          const MethodLogName& log)
{
    const std::size_t s = IndexOf(rows.instants, cycle.Start, log);
    const std::size_t p = IndexOf(rows.instants, cycle.Peak, log);
    const std::size_t e = IndexOf(rows.instants, cycle.End, log);
    const auto q = [&criterion](const StressTensor& tensor) { return criterion.EquivalentStress(tensor); };
    const std::vector<StressTensor>& meca = rows.mechanical;
    const std::vector<StressTensor>& ther = rows.thermal;

    CycleQuantities quantities;
    quantities.DSigmaR = cycle.Range;
    // The larger of the two changes measured from the peak: if start to peak gives 120 and end to
    // peak gives 90, DSigmaRlm is 120.
    quantities.DSigmaRlm = std::max(q(Difference(meca[s], meca[p])), q(Difference(meca[e], meca[p])));
    quantities.DSigmaRlt = std::max(q(Difference(ther[s], ther[p])), q(Difference(ther[e], ther[p])));

    // Over the records between start and peak, then between peak and end, in history order
    // (not in the rotated order of the count).
    double largestT = std::numeric_limits<double>::lowest();
    double smallestT = std::numeric_limits<double>::max();
    // std::minmax puts each pair in ascending order, so the loop runs upward even when the count
    // places the peak before the start; the record at p is read twice, which changes neither
    // extreme.
    for (const auto& interval : {std::minmax(s, p), std::minmax(p, e)}) {
        for (std::size_t i = interval.first; i <= interval.second; ++i) {
            largestT = std::max(largestT, rows.temperatures[i]);
            smallestT = std::min(smallestT, rows.temperatures[i]);
        }
    }
    // Temperatures ranging from 20 to 300 give 0.75 x 300 + 0.25 x 20 = 230.
    quantities.Temp = 0.75 * largestT + 0.25 * smallestT;
    return quantities;
}

CriticalPlaneDamage::CriticalPlaneDamage(const MethodLogName& log, const CPelnoFatigueCountingMethod& method,
                                         const CPelnoFatiguePlasticityCriteria& criterion, const Rules& rules,
                                         RecordRows rows)
    : log_(log), method_(method), criterion_(criterion), rules_(rules), rows_(std::move(rows))
{
}

CriticalPlaneSearch::Plane CriticalPlaneDamage::Search(CycleDamagesRef damages, unsigned threads,
                                                       FunctionRef<void(const CriticalPlaneSearch::Plane&)> onNewBest,
                                                       const CriticalPlaneSearch::Observers* observers,
                                                       const CriticalPlaneSearch::DamageLineRef* line) const
{
    // A new search over the stored instants and totals is built on each call; the stored rules and
    // counting method drive it.
    CriticalPlaneSearch search(rows_.instants, rows_.totals);
    return search.Run(rules_.search, method_, damages, onNewBest, threads, observers, line);
}

CriticalPlaneDamage::PlaneStresses CriticalPlaneDamage::OnPlane(const CriticalPlaneSearch::Plane& best) const
{
    const std::size_t count = rows_.instants.size();
    const bool applied = rules_.search.applyFactor;
    // A factor of 1 when not applied, so the products below leave the stresses unchanged.
    const double factor = applied ? rules_.search.factor : 1.0;
    const PlaneBasis basis = CriticalPlaneSearch::Basis(best.theta, best.phi);
    PlaneStresses plane;
    plane.normal.resize(count);
    plane.shearY.resize(count);
    plane.shearZ.resize(count);
    // sigmaEq stays empty without equivalentStress; Quantities reads it only in that case.
    if (rules_.equivalentStress) plane.sigmaEq.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const StressTensor& total = rows_.totals[i];
        // Each value projects the total tensor on a pair of basis vectors: x with itself for the
        // normal, x with y and with z for the two shears.
        plane.normal[i] = CriticalPlaneSearch::Project(total, basis.x, basis.x) * factor;
        plane.shearY[i] = CriticalPlaneSearch::Project(total, basis.x, basis.y) * factor;
        plane.shearZ[i] = CriticalPlaneSearch::Project(total, basis.x, basis.z) * factor;
        if (rules_.equivalentStress) {
            // SigmaEq is taken of the whole tensor, the same on every plane, and is scaled only
            // when the factor applies.
            plane.sigmaEq[i] = criterion_.EquivalentStress(total);
            if (applied) plane.sigmaEq[i] = plane.sigmaEq[i] * factor;
        }
    }
    return plane;
}

void CriticalPlaneDamage::Series(const CriticalPlaneSearch::Plane& best, const PlaneStresses& plane,
                                 std::vector<std::int32_t>& seriesInstants, std::vector<double>& seriesValues) const
{
    const std::size_t count = rows_.instants.size();
    // From the stored plane stresses, already multiplied by the factor when it applies.
    seriesInstants.resize(count + 1);
    seriesValues.resize(count + 1);
    CriticalPlaneSearch::Series(static_cast<std::int32_t>(count), rows_.instants.data(), plane.shearY.data(),
                                plane.shearZ.data(), best.origin, false, 1.0, seriesInstants.data(),
                                seriesValues.data());
}

const CyclesByInstants& CriticalPlaneDamage::CountCycles(const std::vector<std::int32_t>& seriesInstants,
                                                         const std::vector<double>& seriesValues)
{
    // The returned reference is to byInstants_, which the next call hands to the counting method
    // again.
    method_.LoadingCycles(static_cast<std::int32_t>(seriesValues.size()), seriesInstants.data(), seriesValues.data(),
                          byInstants_, byRange_);
    return byInstants_;
}

CycleQuantities CriticalPlaneDamage::Quantities(const LoadingCycle& cycle, const PlaneStresses& plane) const
{
    CycleQuantities quantities = LinearisedQuantities(cycle, rows_, criterion_, log_);
    // Without equivalentStress plane.sigmaEq is empty, so the loop below must not run.
    if (!rules_.equivalentStress) return quantities;

    const std::size_t s = IndexOf(rows_.instants, cycle.Start, log_);
    const std::size_t p = IndexOf(rows_.instants, cycle.Peak, log_);
    const std::size_t e = IndexOf(rows_.instants, cycle.End, log_);
    const auto q = [this](const StressTensor& tensor) { return criterion_.EquivalentStress(tensor); };
    const std::vector<StressTensor>& meca = rows_.mechanical;
    const std::vector<StressTensor>& ther = rows_.thermal;
    // The linearised tensor at each of the three instants: mechanical plus thermal part.
    const StressTensor linearS = Sum(meca[s], ther[s]);
    const StressTensor linearP = Sum(meca[p], ther[p]);
    const StressTensor linearE = Sum(meca[e], ther[e]);
    // Taken by the same rule as DSigmaRlm, on the linearised tensors.
    quantities.DSigmaRl = std::max(q(Difference(linearS, linearP)), q(Difference(linearE, linearP)));

    // Over the same records as the temperature.
    double largestNormal = std::numeric_limits<double>::lowest();
    double smallestNormal = std::numeric_limits<double>::max();
    double largestEq = std::numeric_limits<double>::lowest();
    // The same intervals as the temperature in LinearisedQuantities, again in history order.
    for (const auto& interval : {std::minmax(s, p), std::minmax(p, e)}) {
        for (std::size_t i = interval.first; i <= interval.second; ++i) {
            largestNormal = std::max(largestNormal, plane.normal[i]);
            smallestNormal = std::min(smallestNormal, plane.normal[i]);
            largestEq = std::max(largestEq, plane.sigmaEq[i]);
        }
    }
    // Midpoint of the normal stress range: normals from -40 to 160 give 60.
    quantities.Sigmo = (largestNormal + smallestNormal) / 2.0;
    // Only the largest SigmaEq is needed, so no smallest is tracked.
    quantities.SigmaEqM = largestEq;
    return quantities;
}
