#include "damage/procedures/WeldDamage.h"

#include <algorithm>
#include <utility>

#include "app/ErrorCode.h"
#include "damage/procedures/CriticalPlaneDamage.h"
#include "damage/report/ComputeThenWrite.h"
#include "damage/report/WeldReport.h"
#include "deck/CPelnoFatigue.h"
#include "model/CPelnoFatigueMateriau.h"

WeldDamage::WeldDamage(const MethodLogName& log, const CPelnoFatigue& study, CPelnoFatigueHistorique& history,
                       const CPelnoFatigueCountingMethod& method, const CPelnoFatiguePlasticityCriteria& criterion)
    : log_(log), study_(study), history_(history), method_(method), criterion_(criterion)
{
}

void WeldDamage::Compute(WeldDamageResult& result, unsigned threads)
{
    using Stage = WeldDamageResult::Stage;
    using Step = WeldCycle::Step;
    const MethodLogName& log = log_;

    // The seam, its imperfection, its classification and class, then each component with its
    // material.
    if (history_.GetRecordCount() < 3) log.Raise(ErrorCode::HistoryTooShort);
    const CPelnoFatigueContexte& context = study_.GetContext();
    result.weld = study_.GetWeld(history_.GetZoneName());
    result.classification = context.GetWeldDetail(result.weld.GetClassificationName());
    result.fatigueClass = context.GetClass(result.classification.GetClassName());
    result.component1 = study_.GetComponent(result.weld.GetComponent1Name());
    result.material1 = context.GetMaterial(result.component1.GetMaterialName());
    result.component2 = study_.GetComponent(result.weld.GetComponent2Name());
    result.material2 = context.GetMaterial(result.component2.GetMaterialName());
    const CPelnoFatigueMateriau& material1 = result.material1;
    const CPelnoFatigueMateriau& material2 = result.material2;
    const std::int32_t type1 = material1.GetType();
    const std::int32_t type2 = material2.GetType();
    if ((type1 != CPelnoFatigueMateriau::kFerriticType && type1 != CPelnoFatigueMateriau::kAusteniticType) ||
        (type2 != CPelnoFatigueMateriau::kFerriticType && type2 != CPelnoFatigueMateriau::kAusteniticType))
        log.Raise(ErrorCode::MaterialRefused);
    result.history = history_;

    // The two materials and components taken together: the type-20 laws when either is of
    // type 20, the smaller Rm, the first material's Poisson coefficient, the smaller
    // admissible external pressure, the larger thickness.
    const std::int32_t type =
        (type1 == CPelnoFatigueMateriau::kFerriticType || type2 == CPelnoFatigueMateriau::kFerriticType)
            ? CPelnoFatigueMateriau::kFerriticType
            : CPelnoFatigueMateriau::kAusteniticType;
    const double Rm = std::min(material1.GetRm(), material2.GetRm());
    const double nu = material1.GetNu();
    const double e1 = result.component1.GetThickness();
    const double e2 = result.component2.GetThickness();
    const double Pe = std::min(result.component1.GetExternalPressure(), result.component2.GetExternalPressure());
    result.externalPressure = Pe;
    result.thickness = std::max(e1, e2);
    const CPelnoFatigueImperfection& imperfection = result.weld.GetImperfection();
    result.imperfection = imperfection.IsDefined();
    result.stage = Stage::Opened;

    // Intensification of the stresses of the request's own history copy (C11.A6): A across
    // the seam on Sxx, A along it on Syy, in the total and the linearised mechanical tensors,
    // each by (A - 1) times the membrane stress.
    if (result.imperfection) {
        std::vector<std::int32_t> numbers;
        for (const auto& entry : history_.GetRecords()) numbers.push_back(entry.first);
        for (const std::int32_t number : numbers) {
            CPelnoFatigueReleve& record = history_.GetRecord(number);
            WeldIntensification step;
            step.instant = number;
            step.name = record.GetName();
            step.pressure = record.GetPressure();
            const std::pair<double, double> A =
                imperfection.GetA(e1, e2, step.pressure, Pe, kIntensificationE, kIntensificationNu);
            step.Aperpendicular = A.first;
            step.Aparallel = A.second;
            step.Sij = record.GetSij();
            step.SijLM = record.GetSijLM();
            const StressTensor& Sm = record.GetSijM();
            step.intensifiedSij = step.Sij;
            step.intensifiedSijLM = step.SijLM;
            step.intensifiedSij[0] += (step.Aperpendicular - 1.0) * Sm[0];
            step.intensifiedSij[3] += (step.Aparallel - 1.0) * Sm[3];
            step.intensifiedSijLM[0] += (step.Aperpendicular - 1.0) * Sm[0];
            step.intensifiedSijLM[3] += (step.Aparallel - 1.0) * Sm[3];
            result.intensification.push_back(step);
            record.SetStresses(step.intensifiedSij, Sm, step.intensifiedSijLM, record.GetSijLT());
            result.intensification.back().accepted = true;
        }
    }
    CriticalPlaneDamage steps(log, method_, criterion_, CriticalPlaneDamage::WeldSeam(),
                              CriticalPlaneDamage::ReadRows(history_));
    result.instants = steps.Rows().instants;
    result.temperatures = steps.Rows().temperatures;
    result.stage = Stage::Intensified;

    // Critical-plane search; the rows of the planes that became the best kept as they come.
    const CPelnoFatigueClasse& fatigueClass = result.fatigueClass;
    const CPelnoFatigueClasse::Query classQuery = fatigueClass.GetQuery();
    result.plane = steps.SearchWith(classQuery, threads, search_, result.searchRows, result.planes);
    result.stage = Stage::Searched;
    if (CriticalPlaneDamage::IsZeroDamage(result.plane)) {
        result.end = WeldDamageResult::End::ZeroDamage;
        return;
    }

    // Stresses on the critical plane, the DSigmaEq history and its cycles.
    CriticalPlaneDamage::PlaneStresses plane = steps.OnPlane(result.plane);
    result.normal = plane.normal;
    result.shearY = plane.shearY;
    result.shearZ = plane.shearZ;
    result.stage = Stage::OnPlane;
    steps.Series(result.plane, plane, result.seriesInstants, result.seriesValues);
    result.stage = Stage::Series;
    const CyclesByInstants& byInstants = steps.CountCycles(result.seriesInstants, result.seriesValues);
    result.cycleCount = byInstants.size();
    result.stage = Stage::Counted;
    if (byInstants.empty()) {
        result.end = WeldDamageResult::End::NoCycle;
        return;
    }

    // Cycle quantities, the intervals taken in history order.
    for (const LoadingCycle& cycle : byInstants) {
        WeldCycle row;
        row.cycle = cycle;
        row.counted = steps.Quantities(cycle, plane);
        row.corrected = row.counted;
        result.cycles.push_back(row);
    }
    result.stage = Stage::Quantified;

    // Plasticity correction of DSigmaR, with the smaller yield strength of the two materials;
    // the values before it, with Rpt, kept first, so that a cycle whose correction fails
    // still shows them.
    double Dfinal = 0.0;
    for (WeldCycle& row : result.cycles) {
        row.Rpt = std::min(material1.GetRet(row.counted.Temp), material2.GetRet(row.counted.Temp));
        row.step = Step::YieldKnown;
        row.plasticity =
            CorrectionCoefficients::PlasticityCorrection(log, ZoneKind::Welded, type, Rm, nu, row.Rpt, row.corrected);
        row.step = Step::Corrected;
        if (row.corrected.DSigmaR > Dfinal) Dfinal = row.corrected.DSigmaR;
    }
    result.Dfinal = Dfinal;
    result.stage = Stage::Corrected;

    // Final damage: Ce once from the larger thickness, CtR per cycle, N from the seam's class.
    result.Ce = CorrectionCoefficients::ThicknessCoefficient(result.thickness);
    double total = 0.0;
    for (WeldCycle& row : result.cycles) {
        const CycleQuantities& q = row.corrected;
        row.CtR = CorrectionCoefficients::TemperatureCoefficient(type, q.Temp);
        row.Cr = result.Ce * row.CtR;
        row.N = fatigueClass.PermissibleCycles(q.DSigmaR, Dfinal, row.Cr);
        row.damage = 1.0 / static_cast<double>(row.N);
        row.step = Step::Damaged;
        total += row.damage;
    }
    result.total = total;
    result.stage = Stage::Complete;
    result.end = WeldDamageResult::End::Complete;
}

WeldDamageResult WeldDamage::Run(std::ostream* report, unsigned threads)
{
    WeldDamageResult result;
    RunInto(result, report, threads);
    return result;
}

void WeldDamage::RunInto(WeldDamageResult& result, std::ostream* report, unsigned threads)
{
    ComputeThenWrite::Run(
        result, report, [&] { Compute(result, threads); }, &WeldReport::Write);
}
