/*
 * Computes the fatigue damage of a weld throat on its fixed throat plane and fills a
 * WeldThroatDamageResult whose `stage` rises section by section. Both Run paths call
 * CheckRecordCount inside Guarded before anything else. One Run path uses Lookup to chain from the
 * seam to its classification, class, two components and two materials; the other Run path takes
 * objects the caller supplies. Compute builds one throat stress row per record. It searches for
 * the origin record whose DSigmaEq series gives the largest damage, then counts the cycles of that
 * series and rejects the run at the first cycle beyond 2·Rpt. Only if every cycle passes does it
 * sum 1/N from the fatigue class. Every early end records its reason in `end`.
 */
#include "damage/procedures/WeldThroatDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "damage/coefficients/CorrectionCoefficients.h"
#include "damage/counting/CyclesByInstants.h"
#include "damage/counting/CyclesByRange.h"
#include "damage/procedures/CriticalPlaneDamage.h"
#include "damage/report/ComputeThenWrite.h"
#include "damage/report/ThroatReport.h"
#include "damage/search/CriticalPlaneSearch.h"
#include "damage/search/OriginDamage.h"
#include "damage/search/OriginSeries.h"
#include "deck/CPelnoFatigue.h"
#include "model/CPelnoFatigueMateriau.h"

WeldThroatDamage::WeldThroatDamage(const MethodLogName& log, const CPelnoFatigue& study,
                                   const CPelnoFatigueHistorique& history, const CPelnoFatigueCountingMethod& method,
                                   const CPelnoFatiguePlasticityCriteria& criterion)
    : log_(log), study_(study), history_(history), method_(method), criterion_(criterion)
{
}

// Fewer than 3 records raises HistoryTooShort before any object is looked up.
void WeldThroatDamage::CheckRecordCount() const
{
    if (history_.GetRecordCount() < 3) log_.Raise(ErrorCode::HistoryTooShort);
}

// The lookups run in this order because each name comes from an object found earlier: the seam
// names the classification and the components, the classification names the class, and each
// component names its material.
WeldThroatObjects WeldThroatDamage::Lookup() const
{
    const CPelnoFatigueContexte& context = study_.GetContext();
    WeldThroatObjects objects;
    objects.weld = study_.GetWeld(history_.GetZoneName());
    objects.classification = context.GetWeldDetail(objects.weld.GetClassificationName());
    objects.fatigueClass = context.GetClass(objects.classification.GetClassName());
    objects.component1 = study_.GetComponent(objects.weld.GetComponent1Name());
    objects.component2 = study_.GetComponent(objects.weld.GetComponent2Name());
    objects.material1 = context.GetMaterial(objects.component1.GetMaterialName());
    objects.material2 = context.GetMaterial(objects.component2.GetMaterialName());
    return objects;
}

WeldThroatDamageResult WeldThroatDamage::Run(std::ostream* report)
{
    WeldThroatDamageResult result;
    RunInto(result, report);
    return result;
}

// The record check and the lookup both run inside Guarded, so a missing object goes through the
// same guard as an error raised inside the computation.
void WeldThroatDamage::RunInto(WeldThroatDamageResult& result, std::ostream* report)
{
    Guarded(log_, [&] {
        CheckRecordCount();
        RunOn(Lookup(), result, report);
    });
}

// Objects the caller supplies replace the lookup, but the record count is still checked first.
WeldThroatDamageResult WeldThroatDamage::Run(const WeldThroatObjects& objects, std::ostream* report)
{
    WeldThroatDamageResult result;
    Guarded(log_, [&] {
        CheckRecordCount();
        RunOn(objects, result, report);
    });
    return result;
}

// ComputeThenWrite runs Compute and then ThroatReport::Write on `report`, which receives whatever
// sections `result` holds at that point.
void WeldThroatDamage::RunOn(const WeldThroatObjects& objects, WeldThroatDamageResult& result, std::ostream* report)
{
    ComputeThenWrite::Run(
        result, report, [&] { Compute(objects, result); }, &ThroatReport::Write);
}

// Compute assumes the record check has passed: the origin search below reads `result.origin` from
// the loop over `n` records.
void WeldThroatDamage::Compute(const WeldThroatObjects& objects, WeldThroatDamageResult& result)
{
    using Stage = WeldThroatDamageResult::Stage;
    const MethodLogName& log = log_;

    const CPelnoFatigueMateriau& material1 = objects.material1;
    const CPelnoFatigueMateriau& material2 = objects.material2;
    const std::int32_t type1 = material1.GetType();
    const std::int32_t type2 = material2.GetType();
    if ((type1 != CPelnoFatigueMateriau::kFerriticType && type1 != CPelnoFatigueMateriau::kAusteniticType) ||
        (type2 != CPelnoFatigueMateriau::kFerriticType && type2 != CPelnoFatigueMateriau::kAusteniticType))
        log.Raise(ErrorCode::MaterialRefused);
    // The non-austenitic law of CtR holds as soon as one of the welded materials is of type 20.
    const std::int32_t lawType =
        (type1 == CPelnoFatigueMateriau::kFerriticType || type2 == CPelnoFatigueMateriau::kFerriticType)
            ? CPelnoFatigueMateriau::kFerriticType
            : CPelnoFatigueMateriau::kAusteniticType;
    const CPelnoFatigueClasse& fatigueClass = objects.fatigueClass;
    const std::size_t n = history_.GetRecordCount();
    // The counting methods take the n + 1 points of a series as a 32-bit count.
    if (n >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("history too long for a count");
    }
    const std::int32_t points = static_cast<std::int32_t>(n + 1);
    result.objects = objects;
    result.history = history_;

    // Stresses on the throat plane, one row per record in ascending number.
    const CriticalPlaneDamage::RecordRows records = CriticalPlaneDamage::ReadRows(history_);
    // Only the first three components of each total tensor are kept, as the throat stress vector
    // (Sxx, Sxy, Sxz). The linearised mechanical and thermal tensors are kept whole for the cycle
    // quantities.
    std::vector<ThroatRow>& rows = result.rows;
    rows.reserve(n);
    for (std::size_t i = 0; i < records.instants.size(); ++i) {
        ThroatRow row;
        row.number = records.instants[i];
        row.Sxx = records.totals[i][0];
        row.Sxy = records.totals[i][1];
        row.Sxz = records.totals[i][2];
        row.SijLM = records.mechanical[i];
        row.SijLT = records.thermal[i];
        row.temperature = records.temperatures[i];
        rows.push_back(row);
    }
    result.stage = Stage::Opened;

    // The DSigmaEq value of a row seen from an origin: the length of the change of its throat
    // stress vector.
    const auto seriesFrom = [&rows](std::size_t origin) {
        const ThroatRow& from = rows[origin];
        return [&rows, &from](std::size_t i) {
            const double dxx = rows[i].Sxx - from.Sxx;
            const double dxy = rows[i].Sxy - from.Sxy;
            const double dxz = rows[i].Sxz - from.Sxz;
            return std::sqrt(dxx * dxx + dxy * dxy + dxz * dxz);
        };
    };

    // Origin search (C11.3.9.5.2): the origin whose series gives the largest damage at Cr = 0.2,
    // each origin that becomes the best kept as it comes.
    std::vector<std::int32_t> instants;
    std::vector<double> values;
    OriginDamage originDamage(records.instants, method_);
    const CPelnoFatigueClasse::Query classQuery = fatigueClass.GetQuery();
    // The lambda adapts the class's CycleDamages to the callable that OriginDamage::Damage
    // expects. It fills `inverses` for `count` ranges at the given largest range and factor.
    const auto query = [&classQuery](const double* ranges, std::size_t count, double largest, double factor,
                                     double* inverses) {
        classQuery.CycleDamages(ranges, count, largest, factor, inverses);
    };
    // Starting at the lowest double makes origin 0 the first best. The strict `>` then keeps the
    // earliest origin on ties, and `originRows` gains one entry per improvement.
    double best = std::numeric_limits<double>::lowest();
    result.originDamages.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // `instants` and `values` are reused for every origin. Build refills them and returns the
        // series' largest value, which the damage call needs as `largest`.
        const double largest = OriginSeries::Build(records.instants, k, seriesFrom(k), instants, values);
        const double damage = originDamage.Damage(static_cast<std::int32_t>(k), values.data(), largest,
                                                  CriticalPlaneSearch::kSearchCoefficient, query);
        result.originDamages.push_back(damage);
        if (damage > best) {
            best = damage;
            result.origin = static_cast<std::int32_t>(k);
            result.originRows.push_back({result.origin, damage});
        }
    }
    result.searchDamage = best;
    result.stage = Stage::Searched;
    // A best damage below kZeroDamage ends the computation at Searched, with no series kept.
    if (best < CriticalPlaneDamage::kZeroDamage) {
        result.end = WeldThroatDamageResult::End::ZeroDamage;
        return;
    }

    // The DSigmaEq series of the chosen origin and its cycles.
    const std::size_t origin = static_cast<std::size_t>(result.origin);
    // The chosen origin's series is rebuilt into the result, and its largest value DSigmaEqMax
    // becomes the `largest` argument of every PermissibleCycles call at the end.
    result.DSigmaEqMax =
        OriginSeries::Build(records.instants, origin, seriesFrom(origin), result.seriesInstants, result.seriesValues);
    result.stage = Stage::Series;
    CyclesByInstants byInstants;
    CyclesByRange byRange;
    // The method receives the n + 1 point count checked above and fills both cycle collections;
    // only the cycles by instants are used below.
    method_.LoadingCycles(points, result.seriesInstants.data(), result.seriesValues.data(), byInstants, byRange);
    result.cycleCount = byInstants.size();
    result.stage = Stage::Counted;
    if (byInstants.empty()) {
        result.end = WeldThroatDamageResult::End::NoCycle;
        return;
    }

    // Cycle quantities, the intervals taken in history order.
    for (const LoadingCycle& counted : byInstants) {
        // The quantities come from the linearised tensors of the records between the cycle's
        // instants, under the plasticity criterion; only DSigmaR, DSigmaRlm, DSigmaRlt and Temp
        // are kept.
        const CycleQuantities q = CriticalPlaneDamage::LinearisedQuantities(counted, records, criterion_, log);
        ThroatCycle cycle;
        cycle.Start = counted.Start;
        cycle.Peak = counted.Peak;
        cycle.End = counted.End;
        cycle.DSigmaR = q.DSigmaR;
        cycle.DSigmaRlm = q.DSigmaRlm;
        cycle.DSigmaRlt = q.DSigmaRlt;
        cycle.Temp = q.Temp;
        result.cycles.push_back(cycle);
    }
    result.stage = Stage::Quantified;

    // No-plasticity condition (C11.3.11.1.1): a throat cycle must stay within 2·Rpt.
    for (std::size_t i = 0; i < result.cycles.size(); ++i) {
        ThroatCycle& cycle = result.cycles[i];
        cycle.Rpt = std::min(material1.GetRet(cycle.Temp), material2.GetRet(cycle.Temp));
        if (cycle.DSigmaR > 2.0 * cycle.Rpt) {
            result.failingCycle = i;
            result.stage = Stage::Checked;
            result.end = WeldThroatDamageResult::End::PlasticityRequired;
            return;
        }
    }
    result.stage = Stage::Checked;

    // Final damage (C11.3.12.4): Ce = 1, CtR at the mean cycle temperature, N from the class.
    result.thickness = std::max(objects.component1.GetThickness(), objects.component2.GetThickness());
    result.Ce = 1.0;
    double total = 0.0;
    for (ThroatCycle& cycle : result.cycles) {
        // CtR uses the law chosen from both materials at the cycle's own temperature, so Cr equals
        // CtR because Ce is 1.
        cycle.CtR = CorrectionCoefficients::TemperatureCoefficient(lawType, cycle.Temp);
        cycle.Cr = cycle.CtR * result.Ce;
        // The class answers at least 1 cycle, so the damage is always finite.
        cycle.N = fatigueClass.PermissibleCycles(cycle.DSigmaR, result.DSigmaEqMax, cycle.Cr);
        cycle.damage = 1.0 / static_cast<double>(cycle.N);
        // The total is the sum of the per-cycle damages 1/N.
        total += cycle.damage;
    }
    result.total = total;
    result.stage = Stage::Complete;
    result.end = WeldThroatDamageResult::End::Complete;
}
