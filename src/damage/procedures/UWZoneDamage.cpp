/*
 * Computes the fatigue damage of an unwelded zone by the critical-plane method and fills a
 * UWZoneDamageResult section by section, raising `stage` after each section so that a raised error
 * leaves a result holding only what was finished. Compute looks up the zone, its curve, its
 * component and its material, then hands the history rows to CriticalPlaneDamage. That object
 * searches the plane, gives the stresses on it, builds the DSigmaEq series and counts its cycles.
 * Each cycle is then corrected for plasticity and given its coefficients and its permissible count
 * N, and the damages 1/N are summed. Run and RunInto wrap Compute in ComputeThenWrite with
 * UWZoneReport::Write as the writer.
 */
#include "damage/procedures/UWZoneDamage.h"

#include "app/ErrorCode.h"
#include "damage/procedures/CriticalPlaneDamage.h"
#include "damage/report/ComputeThenWrite.h"
#include "damage/report/UWZoneReport.h"
#include "deck/CPelnoFatigue.h"
#include "model/CPelnoFatigueMateriau.h"

UWZoneDamage::UWZoneDamage(const MethodLogName& log, const CPelnoFatigue& study, const CPelnoFatigueHistorique& history,
                           const CPelnoFatigueCountingMethod& method, const CPelnoFatiguePlasticityCriteria& criterion)
    : log_(log), study_(study), history_(history), method_(method), criterion_(criterion)
{
}

void UWZoneDamage::Compute(UWZoneDamageResult& result, unsigned threads)
{
    using Stage = UWZoneDamageResult::Stage;
    using Step = UWZoneCycle::Step;
    const MethodLogName& log = log_;

    // The objects of the request.
    if (history_.GetRecordCount() < 3) log.Raise(ErrorCode::HistoryTooShort);
    // Each lookup takes its name from the object found just before it: the zone gives the curve
    // and component names, and the component gives the material name.
    result.zone = study_.GetUWZone(history_.GetZoneName());
    result.curve = study_.GetContext().GetUWCurve(result.zone.GetCurveName());
    result.component = study_.GetComponent(result.zone.GetComponentName());
    result.material = study_.GetContext().GetMaterial(result.component.GetMaterialName());
    const CPelnoFatigueUWCourbe& curve = result.curve;
    const CPelnoFatigueMateriau& material = result.material;
    // Only the two accepted material kinds pass; any other raises while `stage` is still None.
    const std::int32_t type = material.GetType();
    if (type != CPelnoFatigueMateriau::kFerriticType && type != CPelnoFatigueMateriau::kAusteniticType)
        log.Raise(ErrorCode::MaterialRefused);
    result.history = history_;
    result.zoneKt = result.zone.GetKt();
    // With Kt above 1.0001 the stresses given are geometric ones, amplified by the zone's Kt.
    result.geometric = result.zone.IsDefined() && result.zoneKt > 1.0001;
    result.Rm = material.GetRm();
    result.thickness = result.component.GetThickness();
    result.roughness = result.component.GetRoughness();
    // The unwelded-zone options carry the geometric flag and Kt into every later step of `steps`.
    // The rows are read once from the history here, and the later steps work on them.
    CriticalPlaneDamage steps(log, method_, criterion_,
                              CriticalPlaneDamage::UnweldedZone(result.geometric, result.zoneKt),
                              CriticalPlaneDamage::ReadRows(history_));
    result.instants = steps.Rows().instants;
    result.temperatures = steps.Rows().temperatures;
    result.stage = Stage::Opened;

    // Critical-plane search: the curve is asked for every cycle of every origin, its constant
    // parts taken once. The rows of the planes that became the best are kept as they come, so
    // that a search stopped by an error still shows them.
    const CPelnoFatigueUWCourbe::Query curveQuery = curve.GetQuery();
    // `search_` holds what Skipping and Observe last set. The rows of each new best plane go into
    // `searchRows` as the search finds them.
    result.plane = steps.SearchWith(curveQuery, threads, search_, result.searchRows, result.planes);
    result.stage = Stage::Searched;
    // A plane whose damage counts as zero ends the computation with `stage` at Searched, before
    // any stresses or cycles are computed.
    if (CriticalPlaneDamage::IsZeroDamage(result.plane)) {
        result.end = UWZoneDamageResult::End::ZeroDamage;
        return;
    }

    // Stresses on the critical plane, the DSigmaEq history and its cycles.
    result.stresses = steps.OnPlane(result.plane);
    result.stage = Stage::OnPlane;
    steps.Series(result.plane, result.stresses, result.seriesInstants, result.seriesValues);
    result.stage = Stage::Series;
    // With no counted cycle, the result ends as NoCycle with `cycleCount` 0 and an empty `cycles`.
    const CyclesByInstants& byInstants = steps.CountCycles(result.seriesInstants, result.seriesValues);
    result.cycleCount = byInstants.size();
    result.stage = Stage::Counted;
    if (byInstants.empty()) {
        result.end = UWZoneDamageResult::End::NoCycle;
        return;
    }

    // Cycle quantities, the intervals taken in history order.
    for (const LoadingCycle& cycle : byInstants) {
        UWZoneCycle row;
        row.cycle = cycle;
        row.counted = steps.Quantities(cycle, result.stresses);
        // `corrected` starts as a copy of `counted`; PlasticityCorrection then changes it in
        // place, so `counted` keeps the values from before the correction.
        row.corrected = row.counted;
        result.cycles.push_back(row);
    }
    result.stage = Stage::Quantified;

    // Plasticity correction: the values before it, with Rpt, are kept first, so that a cycle
    // whose correction fails still shows them.
    double Dfinal = 0.0;
    for (UWZoneCycle& row : result.cycles) {
        // `step` is moved to YieldKnown before the correction and to Corrected only after it. A
        // correction that raises therefore leaves the row marked YieldKnown, with its Rpt shown.
        row.Rpt = material.GetRet(row.counted.Temp);
        row.step = Step::YieldKnown;
        row.plasticity = CorrectionCoefficients::PlasticityCorrection(log, ZoneKind::Unwelded, type, result.Rm,
                                                                      material.GetNu(), row.Rpt, row.corrected);
        row.step = Step::Corrected;
        // Dfinal is the largest corrected DSigmaR over all cycles. For example, corrected ranges
        // 300, 450 and 380 give 450. Because it starts at 0.0, it is never negative.
        if (row.corrected.DSigmaR > Dfinal) Dfinal = row.corrected.DSigmaR;
    }
    result.Dfinal = Dfinal;
    result.stage = Stage::Corrected;

    // Final damage.
    auto sn = [&curve](double range, double largest, double factor) {
        return curve.PermissibleCycles(range, largest, factor);
    };
    const double DSigmaD = curve.GetDSigmaD();
    double total = 0.0;
    for (UWZoneCycle& row : result.cycles) {
        const CycleQuantities& q = row.corrected;
        row.Rpt = material.GetRet(q.Temp);
        // N0 is the count at the cycle's own corrected range with factor 1.0, the uncorrected
        // reference that Cs, Ce and Cm start from.
        const std::int32_t N0 = curve.PermissibleCycles(q.DSigmaR, Dfinal, 1.0);
        row.notch = CorrectionCoefficients::EffectiveNotchFactor(result.geometric, result.zoneKt, DSigmaD, q);
        const double DSigmaF = row.notch.DSigmaF;
        row.CtR = CorrectionCoefficients::TemperatureCoefficient(type, q.Temp);
        row.Cs = CorrectionCoefficients::SurfaceCoefficient(log, result.roughness, result.Rm, N0, DSigmaF, Dfinal, sn);
        row.Ce = CorrectionCoefficients::ThicknessCoefficient(log, result.thickness, N0, DSigmaF, Dfinal, sn);
        row.Cm = CorrectionCoefficients::MeanStressCoefficient(log, result.Rm, row.Rpt, q, DSigmaF, N0, Dfinal, sn,
                                                               &row.reducedMeanStress);
        // Cr is the product of the four coefficients. For example, CtR 0.9, Ce 1, Cs 0.8 and Cm 1
        // give Cr 0.72.
        row.Cr = row.CtR * row.Ce * row.Cs * row.Cm;
        // N is asked at the notch-corrected range DSigmaF with the combined factor Cr. A cycle
        // with N = 200000 adds a damage of 5e-6 to the total.
        row.N = curve.PermissibleCycles(DSigmaF, Dfinal, row.Cr);
        row.damage = 1.0 / static_cast<double>(row.N);
        row.step = Step::Damaged;
        total += row.damage;
    }
    result.total = total;
    result.stage = Stage::Complete;
    result.end = UWZoneDamageResult::End::Complete;
}

// The result is created here and returned by value, whether or not a report is written.
UWZoneDamageResult UWZoneDamage::Run(std::ostream* report, unsigned threads)
{
    UWZoneDamageResult result;
    RunInto(result, report, threads);
    return result;
}

// Compute runs inside the lambda so that ComputeThenWrite can write whatever sections `result`
// holds, whether Compute finished or raised.
void UWZoneDamage::RunInto(UWZoneDamageResult& result, std::ostream* report, unsigned threads)
{
    ComputeThenWrite::Run(
        result, report, [&] { Compute(result, threads); }, &UWZoneReport::Write);
}
