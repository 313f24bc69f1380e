/*
 * Builds one self-contained HTML report page for each fatigue request and writes each page to a
 * directory. Page first fills a PageModel from whichever result the request carries: unwelded
 * zone, weld seam or weld throat. Each From* function copies only the parts whose stage was
 * reached, so a stopped computation still shows its partial data. The model is then rendered in a
 * fixed order: header facts, verdict, history plot, damage map or origin bars, DSigmaEq series,
 * S-N curve, damage shares and the cycle table. PageModel keeps raw pointers into the
 * RequestResult, so it is used only inside the Page call that built it.
 */
#include "app/HtmlPages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "app/AtomicFile.h"
#include "app/ErrorCode.h"
#include "app/HtmlText.h"
#include "app/SvgPlot.h"
#include "damage/CPelnoFatigueClause.h"
#include "damage/search/CriticalPlaneSearch.h"

namespace {

// What one page shows, gathered from the result of whichever procedure ran. Texts are kept as
// the bytes of the files and escaped when written.
struct CycleView {
    // Record numbers of the cycle's start, peak and end instants. They are printed in the table,
    // and SeriesPlot looks them up in the series instants to place its markers.
    std::int32_t Start = 0;
    std::int32_t Peak = 0;
    std::int32_t End = 0;
    // range, N and damage are filled only when this flag is set. CurvePlot, Total, Verdict and
    // CycleTable skip or dash every cycle without it.
    bool damaged = false;  // N and the damage known
    // Example: DSigmaF = 200 MPa and Cr = 0.8 give range = 250 MPa. The curve plot places the
    // cycle at that ordinate against its N.
    double range = 0.0;    // the range N was read at (corrected range over Cr), MPa
    std::int32_t N = 0;
    double damage = 0.0;
    // One formatted cell per entry of PageModel::headers, in the same order. A value not reached
    // at the cycle's step holds kDash.
    std::vector<std::string> cells;  // the table's cells after the instants, formatted
};

// Everything one page renders, detached from the three result types so that the plot and table
// functions do not depend on which procedure ran. The four pointer members point into the
// RequestResult and are valid only while it lives.
struct PageModel {
    std::string kind;  // "Zone non soudée", ...
    std::vector<std::pair<std::string, std::string>> facts;
    // Filled by Reached only when the request ended with a nonzero code. Verdict prints it under
    // the error message.
    std::string reached;  // how far the computation went, when it did not end

    // The verdict.
    bool complete = false;
    // Taken from the result only once its stage is Complete, otherwise 0. Total then falls back to
    // summing the damaged cycles.
    double total = 0.0;
    std::string endNote;  // zero damage, no cycle, throat refused

    // The critical plane (unwelded zone, weld seam) or the origin (throat).
    bool hasPlane = false;
    // Angles of the critical plane already converted to degrees. They are meaningful only when
    // hasPlane is set, which happens for the unwelded zone and the weld seam after the search.
    double thetaDegrees = 0.0;
    double phiDegrees = 0.0;
    bool hasOrigin = false;
    std::int32_t origin = 0;

    // The stress history: record numbers and the components drawn.
    std::vector<double> instants;
    std::vector<std::pair<std::string, std::vector<double>>> components;
    std::string historyNote;

    // The damage map and the rows of the search.
    const std::vector<CriticalPlaneSearch::PlaneDamage>* map = nullptr;
    // Copied from the result, in the order the search found each new best. MapPlot draws and
    // numbers them in that order.
    std::vector<CriticalPlaneSearch::Plane> searchRows;
    // The throat: the damage of every origin row.
    const std::vector<double>* originDamages = nullptr;

    // The DSigmaEq series from N0.
    const std::vector<std::int32_t>* seriesInstants = nullptr;
    // Set together with seriesInstants, and both vectors are indexed in parallel. SeriesPlot
    // checks only this pointer before dereferencing both.
    const std::vector<double>* seriesValues = nullptr;

    // The cycles.
    bool counted = false;
    // Number of cycles extracted by counting. The cycles vector can hold fewer when the
    // computation stopped early, and CycleTable reports the difference.
    std::size_t cycleCount = 0;
    std::vector<std::string> headers;  // after n°, Début, Pic, Fin
    std::vector<CycleView> cycles;

    // The S-N curve.
    bool hasCurve = false;
    std::string curveName;
    std::string rangeLabel;  // what the range used for N is
    // Maps a range in MPa to the permissible number of cycles. It is set only when hasCurve is
    // true, and CurvePlot calls it only after checking hasCurve.
    std::function<std::int32_t(double)> permissible;
    double enduranceLimit = 0.0;
    std::int32_t enduranceCycles = 0;
    double cutOffLimit = 0.0;
    std::int32_t cutOffCycles = 0;
};

// N that the curve plot treats as unlimited life: sampling stops at the first range giving this
// many cycles, and a vertical line is drawn there.
constexpr std::int32_t kUnlimitedLife = 1000000000;
// Placeholder text for every value that was not computed or does not apply.
const char* const kDash = "\xE2\x80\x94";

std::string F(double value, int decimals = 2)
{
    return HtmlText::Fixed(value, decimals);
}
std::string E(double value, int decimals = 3)
{
    return HtmlText::Scientific(value, decimals);
}
std::string I(std::int64_t value)
{
    return std::to_string(value);
}

// Turns the request's counting-method code into a display name. Any unknown code shows as kDash;
// CriterionName does the same for the criterion code.
std::string MethodName(std::int32_t code)
{
    if (code == CPelnoFatigueClause::kRainFlow) return "Rainflow";
    if (code == CPelnoFatigueClause::kReservoir) return "Réservoir";
    return kDash;
}

std::string CriterionName(std::int32_t code)
{
    if (code == CPelnoFatigueClause::kTresca) return "Tresca";
    if (code == CPelnoFatigueClause::kMises) return "Von Mises";
    return kDash;
}

// Converts with the search's own constant, so plotted angles match the ones the search used.
double Degrees(double radians)
{
    return radians * CriticalPlaneSearch::kDegreesPerRadian;
}

// The six total components of every record of a history, against the record numbers.
void TotalComponents(const CPelnoFatigueHistorique& history, PageModel& page)
{
    // The k-th name labels total[k], so the history series follow the tensor's own component
    // order.
    static const char* const names[6] = {"Sxx", "Sxy", "Sxz", "Syy", "Syz", "Szz"};
    page.components.clear();
    for (const char* name : names) page.components.emplace_back(name, std::vector<double>());
    // Record numbers are appended in the order GetRecords yields them. Every component vector
    // grows by one per record, which keeps it parallel to instants.
    for (const auto& [number, entry] : history.GetRecords()) {
        page.instants.push_back(number);
        const StressTensor& total = entry.GetRecord().GetSij();
        for (std::size_t k = 0; k < 6; ++k) page.components[k].second.push_back(total[k]);
    }
}

// --- Gathering each kind of result -------------------------------------------------------

// How an unwelded zone or a weld seam ended, and its total when it got there.
template <class Result>
void CriticalPlaneEnd(const Result& r, PageModel& page)
{
    using End = typename Result::End;
    // Any end other than Incomplete counts as a conclusion, including zero damage and no cycle.
    page.complete = r.end != End::Incomplete;
    if (r.end == End::ZeroDamage) page.endNote = "Le taux d'endommagement sur le plan critique est nul !";
    if (r.end == End::NoCycle) {
        page.endNote = "Aucun cycle n'est extrait de l'historique de DSigmaEq sur le plan critique.";
    }
    // The stage test guards against showing a partial sum kept in r.total before the computation
    // finished.
    page.total = r.stage >= Result::Stage::Complete ? r.total : 0.0;
}

// Fills the page from an unwelded-zone result. Each block is gated by a stage comparison, which
// relies on the Stage enumerators being declared in processing order. Every cycle present is
// listed, and its cells are filled according to that cycle's own step.
void FromUnweldedZone(const UWZoneDamageResult& r, PageModel& page)
{
    using Stage = UWZoneDamageResult::Stage;
    page.kind = "Zone non soudée";
    // Facts, history and curve all need the input objects, which are available from the Opened
    // stage on.
    if (r.stage >= Stage::Opened) {
        page.facts.emplace_back("Composant", r.component.GetName());
        page.facts.emplace_back("Matériau", r.material.GetName());
        page.facts.emplace_back("Courbe de fatigue", r.curve.GetName());
        page.facts.emplace_back("Contraintes fournies",
                                r.geometric ? "géométriques, Kt de la zone = " + F(r.zoneKt, 3) : "totales");
        page.facts.emplace_back("Rm (MPa) / épaisseur (mm) / rugosité (µm)",
                                F(r.Rm) + " / " + F(r.thickness) + " / " + F(r.roughness));
        TotalComponents(r.history, page);
        page.historyNote = "Valeurs fournies (Kt de la zone non appliqué).";
        if (r.curve.IsDefined()) {
            page.hasCurve = true;
            page.curveName = r.curve.GetName();
            std::string name;
            double rm = 0.0;
            // GetDefinition writes through its reference arguments. The name and the Rm value it
            // returns are not used here.
            r.curve.GetDefinition(name, page.enduranceCycles, page.enduranceLimit, page.cutOffCycles, page.cutOffLimit,
                                  rm);
            // The curve is captured by value, so the permissible callback does not refer back into
            // r.
            const CPelnoFatigueUWCourbe curve = r.curve;
            // The curve with its second slope (the largest range taken beyond every limit).
            page.permissible = [curve](double range) {
                return curve.PermissibleCycles(range, std::numeric_limits<double>::max(), 1.0);
            };
            page.rangeLabel = "DSigmaF/Cr";
        }
    }
    if (r.stage >= Stage::Searched) {
        page.hasPlane = true;
        page.thetaDegrees = Degrees(r.plane.theta);
        page.phiDegrees = Degrees(r.plane.phi);
        page.hasOrigin = true;
        page.origin = r.plane.origin;
        // The search rows are copied, while the damage map is only pointed to. A map is kept only
        // when the result actually holds planes.
        page.searchRows = r.searchRows;
        if (!r.planes.empty()) page.map = &r.planes;
    }
    if (r.stage >= Stage::Series) {
        page.seriesInstants = &r.seriesInstants;
        page.seriesValues = &r.seriesValues;
    }
    if (r.stage >= Stage::Counted) {
        page.counted = true;
        page.cycleCount = r.cycleCount;
    }
    // 18 headers. Each row supplies 8 cells first, then Kt and Kf, DSigmaF, five coefficients, N
    // and damage: 8 + 2 + 1 + 5 + 1 + 1 = 18, matching the header count.
    page.headers = {"DSigmaR", "DSigmaRl", "Sigmo", "SigmaEqM", "Temp.", "Rpt", "Ke", "Kv", "Kt",
                    "Kf",      "DSigmaF",  "CtR",   "Cs",       "Ce",    "Cm",  "Cr", "N",  "Dommage"};
    for (const UWZoneCycle& c : r.cycles) {
        CycleView v;
        v.Start = c.cycle.Start;
        v.Peak = c.cycle.Peak;
        v.End = c.cycle.End;
        // The three flags nest because the steps are compared with >=. A damaged cycle is also
        // corrected, and a corrected cycle also has its yield known.
        const bool yield = c.step >= UWZoneCycle::Step::YieldKnown;
        const bool corrected = c.step >= UWZoneCycle::Step::Corrected;
        const bool damaged = c.step >= UWZoneCycle::Step::Damaged;
        // Corrected quantities replace the counted ones once the plasticity correction was
        // applied, so the first five cells show the values used further on.
        const CycleQuantities& q = corrected ? c.corrected : c.counted;
        v.cells = {F(q.DSigmaR),
                   F(q.DSigmaRl),
                   F(q.Sigmo),
                   F(q.SigmaEqM),
                   F(q.Temp),
                   yield ? F(c.Rpt) : kDash,
                   corrected ? F(c.plasticity.Ke, 4) : kDash,
                   corrected ? F(c.plasticity.Kv, 4) : kDash};
        // The notch factors and the correction coefficients appear only for damaged cycles, since
        // they are read from the same cycle record at that step.
        for (const double value : {c.notch.Kt, c.notch.Kf}) v.cells.push_back(damaged ? F(value, 4) : kDash);
        v.cells.push_back(damaged ? F(c.notch.DSigmaF) : kDash);
        for (const double value : {c.CtR, c.Cs, c.Ce, c.Cm, c.Cr}) v.cells.push_back(damaged ? F(value, 4) : kDash);
        v.cells.push_back(damaged ? I(c.N) : kDash);
        v.cells.push_back(damaged ? E(c.damage) : kDash);
        v.damaged = damaged;
        if (damaged) {
            // Same quotient as the "DSigmaF/Cr" label that CurvePlot and Verdict print beside this
            // value.
            v.range = c.notch.DSigmaF / c.Cr;
            v.N = c.N;
            v.damage = c.damage;
        }
        page.cycles.push_back(std::move(v));
    }
    // Called after the cycles are filled. It sets complete, endNote and total from the result's
    // end and stage.
    CriticalPlaneEnd(r, page);
}

// Same gathering as the unwelded zone with weld-specific facts. The curve limits come straight
// from the fatigue class getters, and Ce is a single value for the whole result.
void FromWeldSeam(const WeldDamageResult& r, PageModel& page)
{
    using Stage = WeldDamageResult::Stage;
    page.kind = "Zone soudée (cordon)";
    if (r.stage >= Stage::Opened) {
        page.facts.emplace_back("Composants", r.component1.GetName() + " / " + r.component2.GetName());
        page.facts.emplace_back("Matériaux", r.material1.GetName() + " / " + r.material2.GetName());
        page.facts.emplace_back("Classification", r.classification.GetName());
        page.facts.emplace_back("Classe de fatigue", r.fatigueClass.GetName());
        page.facts.emplace_back("Défaut de forme", r.imperfection ? "oui (contraintes intensifiées)" : "non");
        TotalComponents(r.history, page);
        page.historyNote =
            r.imperfection ? "Valeurs fournies, avant l'intensification due au défaut de forme." : "Valeurs fournies.";
        if (r.fatigueClass.IsDefined()) {
            page.hasCurve = true;
            page.curveName = r.fatigueClass.GetName();
            // The class provides the endurance and cut-off limits and their cycle counts directly,
            // so no definition call is needed.
            page.enduranceLimit = r.fatigueClass.GetDSigmaD();
            page.enduranceCycles = r.fatigueClass.GetND();
            page.cutOffLimit = r.fatigueClass.GetDSigmaC();
            page.cutOffCycles = r.fatigueClass.GetNC();
            const CPelnoFatigueClasse fatigueClass = r.fatigueClass;
            page.permissible = [fatigueClass](double range) {
                return fatigueClass.PermissibleCycles(range, std::numeric_limits<double>::max(), 1.0);
            };
            page.rangeLabel = "DSigmaR/Cr";
        }
    }
    if (r.stage >= Stage::Searched) {
        page.hasPlane = true;
        page.thetaDegrees = Degrees(r.plane.theta);
        page.phiDegrees = Degrees(r.plane.phi);
        page.hasOrigin = true;
        page.origin = r.plane.origin;
        page.searchRows = r.searchRows;
        if (!r.planes.empty()) page.map = &r.planes;
    }
    if (r.stage >= Stage::Series) {
        page.seriesInstants = &r.seriesInstants;
        page.seriesValues = &r.seriesValues;
    }
    if (r.stage >= Stage::Counted) {
        page.counted = true;
        page.cycleCount = r.cycleCount;
    }
    // Ce belongs to the result, not to a cycle. Each damaged row shows it only once the whole
    // computation reached Complete, otherwise the cell shows kDash.
    const bool ceKnown = r.stage >= Stage::Complete;
    // 13 headers, matched one to one by the 13 cells built for each cycle below.
    page.headers = {"DSigmaR",         "DSigmaRlm", "DSigmaRlt", "Temp.", "Rpt", "Ke",     "Kv",
                    "DSigmaR corrigé", "CtR",       "Ce",        "Cr",    "N",   "Dommage"};
    for (const WeldCycle& c : r.cycles) {
        CycleView v;
        v.Start = c.cycle.Start;
        v.Peak = c.cycle.Peak;
        v.End = c.cycle.End;
        const bool yield = c.step >= WeldCycle::Step::YieldKnown;
        const bool corrected = c.step >= WeldCycle::Step::Corrected;
        const bool damaged = c.step >= WeldCycle::Step::Damaged;
        v.cells = {F(c.counted.DSigmaR),
                   F(c.counted.DSigmaRlm),
                   F(c.counted.DSigmaRlt),
                   F(c.counted.Temp),
                   yield ? F(c.Rpt) : kDash,
                   corrected ? F(c.plasticity.Ke, 4) : kDash,
                   corrected ? F(c.plasticity.Kv, 4) : kDash,
                   corrected ? F(c.corrected.DSigmaR) : kDash,
                   damaged ? F(c.CtR, 4) : kDash,
                   damaged && ceKnown ? F(r.Ce, 4) : kDash,
                   damaged ? F(c.Cr, 4) : kDash,
                   damaged ? I(c.N) : kDash,
                   damaged ? E(c.damage) : kDash};
        v.damaged = damaged;
        if (damaged) {
            // The corrected range divided by Cr, the quantity labelled "DSigmaR/Cr" on the curve
            // plot.
            v.range = c.corrected.DSigmaR / c.Cr;
            v.N = c.N;
            v.damage = c.damage;
        }
        page.cycles.push_back(std::move(v));
    }
    CriticalPlaneEnd(r, page);
}

// Fills the page for a weld throat. There is no critical plane: the search yields one origin row
// and a damage for every origin. The history has three throat-plane components. Throat cycles
// carry no step, so computed values are recognised by N > 0 and Rpt > 0.
void FromWeldThroat(const WeldThroatDamageResult& r, PageModel& page)
{
    using Stage = WeldThroatDamageResult::Stage;
    page.kind = "Gorge de soudure";
    if (r.stage >= Stage::Opened) {
        const WeldThroatObjects& o = r.objects;
        page.facts.emplace_back("Cordon", o.weld.GetName());
        page.facts.emplace_back("Composants", o.component1.GetName() + " / " + o.component2.GetName());
        page.facts.emplace_back("Matériaux", o.material1.GetName() + " / " + o.material2.GetName());
        page.facts.emplace_back("Classification", o.classification.GetName());
        page.facts.emplace_back("Classe de fatigue", o.fatigueClass.GetName());
        // Replaces the six-component layout with three series. They are filled row by row in
        // parallel with instants.
        page.components = {
            {"Sxx (sigma perpendiculaire)", {}}, {"Sxy (tau perpendiculaire)", {}}, {"Sxz (tau parallèle)", {}}};
        for (const ThroatRow& row : r.rows) {
            page.instants.push_back(row.number);
            page.components[0].second.push_back(row.Sxx);
            page.components[1].second.push_back(row.Sxy);
            page.components[2].second.push_back(row.Sxz);
        }
        page.historyNote = "Contraintes normale et de cisaillement sur le plan de la gorge.";
        if (o.fatigueClass.IsDefined()) {
            page.hasCurve = true;
            page.curveName = o.fatigueClass.GetName();
            page.enduranceLimit = o.fatigueClass.GetDSigmaD();
            page.enduranceCycles = o.fatigueClass.GetND();
            page.cutOffLimit = o.fatigueClass.GetDSigmaC();
            page.cutOffCycles = o.fatigueClass.GetNC();
            const CPelnoFatigueClasse fatigueClass = o.fatigueClass;
            page.permissible = [fatigueClass](double range) {
                return fatigueClass.PermissibleCycles(range, std::numeric_limits<double>::max(), 1.0);
            };
            page.rangeLabel = "DSigmaR/Cr";
        }
    }
    if (r.stage >= Stage::Searched) {
        page.hasOrigin = true;
        page.origin = r.origin;
        page.originDamages = &r.originDamages;
    }
    if (r.stage >= Stage::Series) {
        page.seriesInstants = &r.seriesInstants;
        page.seriesValues = &r.seriesValues;
    }
    if (r.stage >= Stage::Counted) {
        page.counted = true;
        page.cycleCount = r.cycleCount;
    }
    page.headers = {"DSigmaR", "DSigmaRlm", "DSigmaRlt", "Temp.", "Rpt", "CtR", "Cr", "N", "Dommage"};
    for (const ThroatCycle& c : r.cycles) {
        CycleView v;
        v.Start = c.Start;
        v.Peak = c.Peak;
        v.End = c.End;
        // A cycle counts as damaged only when it received a positive permissible N. With N = 0
        // every damage-related cell is shown as kDash.
        const bool damaged = c.N > 0;
        v.cells = {F(c.DSigmaR),
                   F(c.DSigmaRlm),
                   F(c.DSigmaRlt),
                   F(c.Temp),
                   c.Rpt > 0.0 ? F(c.Rpt) : kDash,
                   damaged ? F(c.CtR, 4) : kDash,
                   damaged ? F(c.Cr, 4) : kDash,
                   damaged ? I(c.N) : kDash,
                   damaged ? E(c.damage) : kDash};
        v.damaged = damaged;
        if (damaged) {
            v.range = c.DSigmaR / c.Cr;
            v.N = c.N;
            v.damage = c.damage;
        }
        page.cycles.push_back(std::move(v));
    }
    // complete is set for zero damage, no cycle and full completion. For PlasticityRequired it
    // stays false, so Verdict shows "non calculé" unless a positive total was kept.
    switch (r.end) {
    case WeldThroatDamageResult::End::ZeroDamage:
        page.complete = true;
        page.endNote = "Le taux d'endommagement sur la gorge est nul !";
        break;
    case WeldThroatDamageResult::End::NoCycle:
        page.complete = true;
        page.endNote = "Aucun cycle n'est extrait de l'historique de DSigmaEq.";
        break;
    case WeldThroatDamageResult::End::PlasticityRequired:
        // failingCycle is zero-based, while the table numbers cycles from 1. The widening to int64
        // before adding 1 keeps the sum from overflowing the original type.
        page.endNote = "(DSigmaR>2.*Rpt) au cycle n° " + I(static_cast<std::int64_t>(r.failingCycle) + 1) +
                       " : une correction de plasticité est nécessaire. La gorge ne respecte pas les critères "
                       "d'admissibilité du Code ; la vérification de la résistance à la fatigue n'est pas possible.";
        break;
    case WeldThroatDamageResult::End::Complete:
        page.complete = true;
        break;
    case WeldThroatDamageResult::End::Incomplete:
        break;
    }
    // As for the critical-plane kinds, the total is taken only from a completed result.
    page.total = r.stage >= Stage::Complete ? r.total : 0.0;
}

// --- Plots ---------------------------------------------------------------------------------

// A linear range holding [low, high] with a margin, never empty.
std::pair<double, double> Padded(double low, double high)
{
    // Degenerate or NaN bounds get a margin of 10% of |low|, at least 1. For example, low = high =
    // 0 gives [-1, 1], and low = high = 50 gives [45, 55].
    if (!(high > low)) {
        const double half = std::max(std::fabs(low) * 0.1, 1.0);
        return {low - half, high + half};
    }
    // Normal case: a 5% margin on each side. For example, [0, 100] becomes [-5, 105].
    const double margin = (high - low) * 0.05;
    return {low - margin, high + margin};
}

// Colours are taken by component index, modulo the table size.
const char* const kPalette[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b"};

// Placeholder paragraph used in place of a plot or table that has nothing to show. The text is
// escaped.
std::string Empty(const std::string& text)
{
    return "<p class=\"empty\">" + HtmlText::Escape(text) + "</p>\n";
}

// The round ticks of an axis that counts (record numbers, ranks): whole numbers only.
std::vector<std::pair<double, std::string>> WholeTicks(double min, double max, int target)
{
    std::vector<std::pair<double, std::string>> ticks;
    for (const double t : SvgPlot::NiceTicks(min, max, target)) {
        // Only integral ticks are kept. For example, if NiceTicks returns 0, 0.5, 1, 1.5, 2, only
        // 0, 1 and 2 remain, labelled as integers.
        if (t == std::floor(t)) ticks.emplace_back(t, I(static_cast<std::int64_t>(t)));
    }
    return ticks;
}

// Draws every component against the record numbers, followed by the history note. The x range
// comes from the first and last instant.
std::string HistoryPlot(const PageModel& page)
{
    // With no records there is nothing to scale, and the history note is not shown either.
    if (page.instants.empty()) return Empty("L'historique ne contient aucun relevé.");
    // Starting from +infinity and -infinity lets the first value set both bounds. Padded then
    // handles a flat history.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const auto& component : page.components) {
        for (const double v : component.second) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    SvgPlot plot(720, 300);
    const auto [xa, xb] = Padded(page.instants.front(), page.instants.back());
    const auto [ya, yb] = Padded(low, high);
    plot.SetX(
        {xa, xb, false, "Instant (numéro du relevé)", WholeTicks(page.instants.front(), page.instants.back(), 8)});
    plot.SetY({ya, yb, false, "Contrainte (MPa)", {}});
    std::vector<std::pair<std::string, std::string>> legend;
    for (std::size_t k = 0; k < page.components.size(); ++k) {
        const char* colour = kPalette[k % std::size(kPalette)];
        plot.Polyline(page.instants, page.components[k].second, colour, 1.6);
        for (std::size_t i = 0; i < page.instants.size(); ++i) {
            // Individual point markers with tooltips are drawn only for histories of at most 60
            // records. Longer histories get the line alone.
            if (page.instants.size() <= 60) {
                plot.Marker(page.instants[i], page.components[k].second[i], SvgPlot::Shape::Circle, colour, 2.2,
                            page.components[k].first + " à l'instant " +
                                I(static_cast<std::int64_t>(page.instants[i])) + " : " +
                                F(page.components[k].second[i]) + " MPa");
            }
        }
        legend.emplace_back(colour, page.components[k].first);
    }
    plot.Legend(legend);
    return plot.Svg("historique", "Historique des contraintes") + "<p class=\"note\">" +
           HtmlText::Escape(page.historyNote) + "</p>\n";
}

std::string MapPlot(const PageModel& page)
{
    // The map is row-major: theta is the outer index and phi the inner one, each over this angle
    // grid. That is why n × n entries are required.
    const std::vector<double>& angles = CriticalPlaneSearch::Angles();
    const std::size_t n = angles.size();
    // A map of the wrong size is treated like a missing map, because HeatMap indexes it as n × n.
    if (page.map == nullptr || page.map->size() != n * n) {
        return Empty("La carte des dommages n'est pas disponible : la recherche du plan critique ne s'est pas "
                     "terminée.");
    }
    std::vector<double> values(page.map->size());
    double high = 0.0;
    double low = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < values.size(); ++k) {
        values[k] = (*page.map)[k].damage;
        // Only positive finite damages set the colour scale, because the scale is logarithmic.
        // Zero and infinite cells are excluded from low and high.
        if (values[k] > 0.0 && std::isfinite(values[k])) {
            high = std::max(high, values[k]);
            low = std::min(low, values[k]);
        }
    }
    // high stays 0 when no plane has positive finite damage.
    if (!(high > 0.0)) return Empty("Le dommage est nul sur les 5184 plans d'analyse : carte sans objet.");
    // Twelve decades at most: below, the planes share the lowest colour ("≤" that bound).
    std::string floorNote;
    // For example, high = 1e-2 and a smallest damage of 1e-20 give a floor of 1e-14. The note then
    // reports that bound.
    if (low < high * 1e-12) {
        low = high * 1e-12;
        floorNote = " Les plans de dommage inférieur à " + E(low, 1) + " ont la couleur la plus basse.";
    }
    // With a single positive value, high equals low. Setting low to high / 10 gives the scale one
    // decade.
    if (!(high > low)) low = high / 10.0;
    // The axes run from -step/2 to the last angle + step/2, so each cell is centred on its angle.
    const double step = Degrees(CriticalPlaneSearch::kAngleStep);
    SvgPlot plot(640, 560, 110);
    std::vector<std::pair<double, std::string>> ticks;
    // The same ticks, every 30° from 0 to 180, serve both axes.
    for (int degrees = 0; degrees <= 180; degrees += 30) ticks.emplace_back(degrees, I(degrees) + "°");
    plot.SetX({-step / 2.0, Degrees(angles.back()) + step / 2.0, false, "Phi (degrés)", ticks});
    plot.SetY({-step / 2.0, Degrees(angles.back()) + step / 2.0, false, "Theta (degrés)", ticks});
    // Rows are Theta (the outer loop), columns Phi: the map's order.
    plot.HeatMap(n, n, 0.0, step, 0.0, step, values, low, high, "Meilleur dommage du plan (Cr = 0,2)");
    // The successive bests of the search, numbered in order, then the critical plane.
    std::vector<double> xs;
    std::vector<double> ys;
    // Theta goes on y and phi on x, matching the heat map's rows and columns.
    for (const CriticalPlaneSearch::Plane& row : page.searchRows) {
        xs.push_back(Degrees(row.phi));
        ys.push_back(Degrees(row.theta));
    }
    plot.Polyline(xs, ys, "#ffffff", 1.0, true);
    // A number is written beside a marker unless it would overlap one already written (the
    // tooltip of every marker tells its number); the last best is always numbered.
    std::vector<std::pair<double, double>> labelled;
    // Walking backwards labels the last best first, so it is always numbered. An earlier best
    // loses its number when a kept label lies within 16 × 11 pixels. plot.X and plot.Y convert to
    // pixels and need the axes set above.
    for (std::size_t k = page.searchRows.size(); k-- > 0;) {
        const CriticalPlaneSearch::Plane& row = page.searchRows[k];
        const double px = plot.X(xs[k]);
        const double py = plot.Y(ys[k]);
        bool free = true;
        for (const auto& [lx, ly] : labelled) {
            if (std::fabs(lx - px) < 16.0 && std::fabs(ly - py) < 11.0) free = false;
        }
        if (free) labelled.emplace_back(px, py);
        plot.Marker(xs[k], ys[k], SvgPlot::Shape::Circle, "#ffffff", 3.0,
                    "Meilleur n° " + I(static_cast<std::int64_t>(k) + 1) + " : Theta = " + F(ys[k], 3) +
                        "°, Phi = " + F(xs[k], 3) + "°, N0 = " + I(row.origin) + ", dommage = " + E(row.damage),
                    free ? I(static_cast<std::int64_t>(k) + 1) : std::string());
    }
    // Drawn after the heat map, path and markers, so the red cross appears over them.
    plot.Marker(page.phiDegrees, page.thetaDegrees, SvgPlot::Shape::Cross, "#e8002a", 7.0,
                "Plan critique : Theta = " + F(page.thetaDegrees, 3) + "°, Phi = " + F(page.phiDegrees, 3) +
                    "°, N0 = " + I(page.origin),
                "plan critique");
    return plot.Svg("carte", "Carte des dommages des 72 × 72 plans d'analyse") +
           "<p class=\"note\">Chaque case est un plan d'analyse (Theta, Phi) ; sa couleur est le plus grand "
           "dommage obtenu sur ce plan pendant la recherche, sur tous les instants d'origine, avec Cr = 0,2 "
           "(échelle logarithmique). Les cercles numérotés sont les plans devenus successivement les plus "
           "critiques (tableau de recherche du rapport) ; la croix rouge est le plan critique retenu." +
           HtmlText::Escape(floorNote) + "</p>\n";
}

// Bar chart of the damage of every origin rank, for the weld throat only. The chosen origin is
// drawn in red.
std::string OriginPlot(const PageModel& page)
{
    if (page.originDamages == nullptr || page.originDamages->empty()) {
        return Empty("Le dommage des instants d'origine n'est pas disponible.");
    }
    const std::vector<double>& damages = *page.originDamages;
    double high = 0.0;
    // high starts at 0, so negative values do not raise it. All-zero damage leaves high at 0 and
    // yields the placeholder.
    for (const double d : damages) high = std::max(high, d);
    if (!(high > 0.0)) return Empty("Le dommage est nul pour tous les instants d'origine.");
    SvgPlot plot(720, 300);
    const double count = static_cast<double>(damages.size());
    // Bars sit at ranks 0 … count-1, and the half-unit padding centres the first and last bar.
    plot.SetX({-0.5, count - 0.5, false, "Instant d'origine N0 (rang du relevé)", WholeTicks(0.0, count - 1.0, 10)});
    plot.SetY({0.0, high * 1.08, false, "Dommage (Cr = 0,2)", {}});
    for (std::size_t k = 0; k < damages.size(); ++k) {
        // page.origin is compared as a rank, not a record number. The tooltip's N0 is that same
        // rank.
        const bool chosen = static_cast<std::int32_t>(k) == page.origin;
        plot.Bar(static_cast<double>(k), 0.38, damages[k], chosen ? "#d62728" : "#4c78a8",
                 "N0 = " + I(static_cast<std::int64_t>(k)) + " : dommage " + E(damages[k]));
    }
    // The label is placed only when the origin is a valid index into damages.
    if (page.origin >= 0 && static_cast<std::size_t>(page.origin) < damages.size()) {
        plot.Text(page.origin, damages[static_cast<std::size_t>(page.origin)], "N0 retenu", "middle", "#d62728");
    }
    return plot.Svg("origines", "Dommage de chaque instant d'origine") +
           "<p class=\"note\">Dommage obtenu avec Cr = 0,2 pour chaque instant d'origine ; en rouge l'instant "
           "d'origine retenu (le premier qui donne le plus grand dommage).</p>\n";
}

// The position of an instant in the series: the first from `from` on, or the last when last.
std::size_t Position(const std::vector<std::int32_t>& instants, std::int32_t instant, std::size_t from, bool last)
{
    // Returns instants.size() when the instant is not found; callers treat that value as absent.
    // With last set, the search runs backwards but stops at index from.
    if (last) {
        // Post-decrement in the test visits size-1 down to from inclusive. For example, size 4
        // with from 0 visits 3, 2, 1, 0.
        for (std::size_t k = instants.size(); k-- > from;) {
            if (instants[k] == instant) return k;
        }
    } else {
        for (std::size_t k = from; k < instants.size(); ++k) {
            if (instants[k] == instant) return k;
        }
    }
    return instants.size();
}

// Plots DSigmaEq against its position in the series, not against record numbers. An instant can
// therefore appear twice without folding the curve back.
std::string SeriesPlot(const PageModel& page)
{
    if (page.seriesValues == nullptr || page.seriesValues->empty()) {
        return Empty("La variation équivalente des contraintes n'est pas disponible.");
    }
    // Dereferenced without its own null check, because the gatherers set it together with
    // seriesValues.
    const std::vector<std::int32_t>& instants = *page.seriesInstants;
    const std::vector<double>& values = *page.seriesValues;
    std::vector<double> positions(values.size());
    double high = 0.0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        positions[k] = static_cast<double>(k);
        high = std::max(high, values[k]);
    }
    SvgPlot plot(720, 300);
    // The series runs from N0 round the history back to N0: the axis counts its points and
    // its ticks show the instants.
    const double last = static_cast<double>(values.size() - 1);
    std::vector<std::pair<double, std::string>> ticks;
    // A tick is kept only at an integral position that exists in instants, and is labelled with
    // that instant's record number.
    for (const double t : SvgPlot::NiceTicks(0.0, last, 10)) {
        const std::size_t k = static_cast<std::size_t>(t);
        if (t == static_cast<double>(k) && k < instants.size()) ticks.emplace_back(t, I(instants[k]));
    }
    plot.SetX({-0.5, last + 0.5, false, "Instant (série à partir de N0 = " + I(page.origin) + ")", ticks});
    // Headroom of 12% above the highest value. With all values 0, the axis spans 0 to 1.
    plot.SetY({0.0, high > 0.0 ? high * 1.12 : 1.0, false, "DSigmaEq (MPa)", {}});
    plot.Polyline(positions, values, "#1f77b4", 1.8);
    // mark ignores the not-found value Position returns, so a cycle instant missing from the
    // series draws no marker.
    const auto mark = [&](std::size_t k, SvgPlot::Shape shape, const char* colour, const std::string& what,
                          const std::string& label) {
        if (k >= values.size()) return;
        plot.Marker(positions[k], values[k], shape, colour, 4.0,
                    what + " : instant " + I(instants[k]) + ", DSigmaEq = " + F(values[k]) + " MPa", label);
    };
    for (std::size_t c = 0; c < page.cycles.size(); ++c) {
        const CycleView& cycle = page.cycles[c];
        const std::string number = "cycle " + I(static_cast<std::int64_t>(c) + 1);
        // The series starts and ends at N0, so one instant can occur twice. The start is taken as
        // the first occurrence and the end as the last. For example, with instants [5, 7, 9, 5]
        // and a cycle 5–9–5, start = 0, peak = 2 and end = 3.
        const std::size_t start = Position(instants, cycle.Start, 0, false);
        const std::size_t end = Position(instants, cycle.End, 0, true);
        std::size_t peak = Position(instants, cycle.Peak, start < instants.size() ? start : 0, false);
        if (peak >= instants.size()) peak = Position(instants, cycle.Peak, 0, false);
        mark(start, SvgPlot::Shape::Circle, "#2ca02c", number + ", début", std::string());
        mark(end, SvgPlot::Shape::Square, "#1f5fbf", number + ", fin", std::string());
        mark(peak, SvgPlot::Shape::Triangle, "#d62728", number + ", pic", I(static_cast<std::int64_t>(c) + 1));
    }
    plot.Legend({{"#1f77b4", "DSigmaEq"},
                 {"#2ca02c", "début de cycle"},
                 {"#d62728", "pic (n° du cycle)"},
                 {"#1f5fbf", "fin de cycle"}});
    return plot.Svg("serie", "Variation équivalente des contraintes DSigmaEq depuis N0") +
           "<p class=\"note\">DSigmaEq depuis l'instant d'origine N0, jusqu'au retour à N0 (valeur 0) ; chaque cycle "
           "compté est marqué à son début (rond vert), à son pic (triangle rouge, avec son numéro) et à sa fin "
           "(carré bleu).</p>\n";
}

// Places each damaged cycle on a log-log S-N plot at (N, range), with the sampled curve, both
// limits and the unlimited-life line.
std::string CurvePlot(const PageModel& page)
{
    if (!page.hasCurve) return Empty("La courbe de fatigue n'est pas disponible.");
    // The y range spans both limits and every plotted cycle range. Non-positive or non-finite
    // ranges are ignored.
    double sHigh = std::max(page.enduranceLimit, page.cutOffLimit);
    double sLow = std::min(page.enduranceLimit, page.cutOffLimit);
    double nLow = 1e9;
    for (const CycleView& c : page.cycles) {
        if (!c.damaged || !(c.range > 0.0) || !std::isfinite(c.range)) continue;
        sHigh = std::max(sHigh, c.range);
        sLow = std::min(sLow, c.range);
        nLow = std::min(nLow, static_cast<double>(c.N));
    }
    // Fallbacks keep the log axis valid. For example, if every bound is 0, sLow becomes 1 and
    // sHigh becomes 10.
    if (!(sLow > 0.0)) sLow = sHigh > 0.0 ? sHigh / 100.0 : 1.0;
    if (!(sHigh > sLow)) sHigh = sLow * 10.0;
    // Widens the range on the log scale: ×2 above and ×0.6 below.
    sHigh *= 2.0;
    sLow *= 0.6;
    // The N at the top range bounds the x axis from below, so the upper part of the curve stays
    // visible.
    const std::int32_t nTop = page.permissible(sHigh);
    nLow = std::min(nLow, static_cast<double>(std::max<std::int32_t>(nTop, 1)));
    // Rounds down to a power of ten. For example, nLow = 3.4e5 becomes 1e5, and anything below 1
    // becomes 1.
    nLow = std::pow(10.0, std::floor(std::log10(std::max(nLow, 1.0))));
    SvgPlot plot(720, 360);
    // The x axis ends at 1e10, past kUnlimitedLife, so the unlimited-life line is inside the plot.
    plot.SetX({nLow, 1e10, true, "Nombre de cycles admissibles N", {}});
    plot.SetY({sLow, sHigh, true, "Étendue de contrainte " + page.rangeLabel + " (MPa)", {}});
    // The curve from the top of the plot down to just above the cut-off limit, where the life
    // becomes unlimited.
    std::vector<double> ns;
    std::vector<double> ss;
    // The curve is not sampled below the cut-off limit or below the plot's bottom.
    const double bottom = std::max(page.cutOffLimit, sLow);
    constexpr int kSamples = 240;
    for (int k = 0; k <= kSamples; ++k) {
        // Geometric steps from sHigh down to bottom. For example, sHigh = 400 and bottom = 40 give
        // about 126.5 at k = 120. The factor 1 + 1e-9 keeps the last sample just above bottom.
        const double s = sHigh * std::pow(bottom / sHigh, static_cast<double>(k) / kSamples) * (1.0 + 1e-9);
        const std::int32_t cycles = page.permissible(s);
        // Sampling stops at the first unlimited life, so the drawn curve ends where N reaches
        // kUnlimitedLife.
        if (cycles >= kUnlimitedLife) break;
        ns.push_back(cycles);
        ss.push_back(s);
    }
    plot.Polyline(ns, ss, "#333333", 2.0);
    plot.HorizontalLine(page.enduranceLimit, "#2c7fb8",
                        "limite d'endurance " + F(page.enduranceLimit) + " MPa (" + I(page.enduranceCycles) +
                            " cycles)");
    plot.HorizontalLine(page.cutOffLimit, "#e6550d",
                        "limite de troncature " + F(page.cutOffLimit) + " MPa (" + I(page.cutOffCycles) + " cycles)");
    // Drawn at kUnlimitedLife, the value that also stops the sampling above.
    plot.VerticalLine(kUnlimitedLife, "#888888", "vie illimitée", true);
    for (std::size_t c = 0; c < page.cycles.size(); ++c) {
        const CycleView& cycle = page.cycles[c];
        if (!cycle.damaged) continue;
        plot.Marker(cycle.N, cycle.range, SvgPlot::Shape::Diamond, "#d62728", 4.5,
                    "Cycle " + I(static_cast<std::int64_t>(c) + 1) + " : " + page.rangeLabel + " = " + F(cycle.range) +
                        " MPa, N = " + I(cycle.N) + ", dommage " + E(cycle.damage),
                    I(static_cast<std::int64_t>(c) + 1));
    }
    plot.Legend({{"#333333", "courbe " + page.curveName}, {"#d62728", "cycles (n°)"}});
    return plot.Svg("courbe", "Cycles sur la courbe de fatigue") +
           "<p class=\"note\">Chaque cycle est placé à l'étendue utilisée pour lire N (" +
           HtmlText::Escape(page.rangeLabel) +
           ") et à son nombre de cycles admissibles N ; un cycle sous la limite de troncature (ou sous la limite "
           "d'endurance quand la seconde pente ne s'applique pas) a une vie illimitée, N = 1 000 000 000. La "
           "courbe est tracée avec sa seconde pente.</p>\n";
}

// A positive result total is used first. Otherwise the sum of the damaged cycles is used, so a
// stopped run still gets shares. Verdict, SharePlot and CycleTable all divide by this same value.
double Total(const PageModel& page)
{
    double sum = 0.0;
    for (const CycleView& c : page.cycles) sum += c.damaged ? c.damage : 0.0;
    return page.total > 0.0 ? page.total : sum;
}

std::string SharePlot(const PageModel& page)
{
    // Each bar shows cycle damage / Total × 100. A cycle that is not damaged has no bar but keeps
    // its slot.
    const double total = Total(page);
    if (!(total > 0.0)) return Empty("Aucun cycle n'endommage : pas de part à montrer.");
    double high = 0.0;
    for (const CycleView& c : page.cycles) high = std::max(high, c.damaged ? c.damage / total * 100.0 : 0.0);
    SvgPlot plot(720, 260);
    // Cycles are placed at 1-based positions, matching the n° column of the table.
    const double count = static_cast<double>(page.cycles.size());
    // Room for four bars at least, so that one bar is not the whole width.
    plot.SetX({0.5, std::max(count, 4.0) + 0.5, false, "Cycle (n°)", WholeTicks(1.0, count, 12)});
    // The y axis is capped at 105%, so a single cycle holding 100% still fits.
    plot.SetY({0.0, std::min(105.0, high * 1.12), false, "Part du dommage total (%)", {}});
    for (std::size_t c = 0; c < page.cycles.size(); ++c) {
        const CycleView& cycle = page.cycles[c];
        if (!cycle.damaged) continue;
        const double share = cycle.damage / total * 100.0;
        plot.Bar(static_cast<double>(c) + 1.0, 0.38, share, "#4c78a8",
                 "Cycle " + I(static_cast<std::int64_t>(c) + 1) + " : " + F(share, 2) + " % du dommage total");
    }
    return plot.Svg("parts", "Part de chaque cycle dans le dommage total");
}

// --- Page ----------------------------------------------------------------------------------

const char* const kStyle = R"(
:root { color-scheme: light; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 14px; color: #111; background: #fff;
       margin: 0 auto; max-width: 1000px; padding: 12px 18px; }
h1 { font-size: 20px; margin: 4px 0 2px; }
h2 { font-size: 16px; border-bottom: 1px solid #888; margin: 22px 0 6px; padding-bottom: 2px; }
.sub { color: #444; margin: 0 0 8px; }
.verdict { border: 2px solid #333; border-radius: 4px; padding: 8px 12px; background: #f6f6f0; }
.verdict .total { font-size: 20px; font-weight: bold; }
.verdict.failed { border-color: #b00; background: #fff0f0; }
.error { color: #b00; font-weight: bold; }
dl.facts { display: grid; grid-template-columns: max-content auto; gap: 2px 14px; margin: 6px 0; }
dl.facts dt { color: #444; } dl.facts dd { margin: 0; }
svg.plot { width: 100%; height: auto; display: block; max-width: 760px; }
#carte { max-width: 640px; }
.note, .empty { color: #333; font-size: 12px; margin: 4px 0; }
.empty { font-style: italic; padding: 6px; border: 1px dashed #aaa; }
table.cycles { border-collapse: collapse; font-size: 11px; font-variant-numeric: tabular-nums; }
table.cycles th, table.cycles td { border: 1px solid #999; padding: 1px 4px; text-align: right; }
table.cycles th { background: #eee; }
table.cycles tr.most td { background: #fff2cc; }
.scroll { overflow-x: auto; }
footer { color: #666; font-size: 11px; margin-top: 20px; }
@page { size: A4; margin: 12mm; }
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  section { break-inside: avoid; }
  .scroll { overflow: visible; }
  /* The widest table (23 columns) fits the 186 mm of an A4 page at 5.5 pt, no word cut. */
  table.cycles { font-size: 5.5pt; }
  table.cycles th, table.cycles td { padding: 0 1.5px; white-space: nowrap; }
  svg.plot { max-width: 100%; }
  #carte { max-width: 150mm; }
}
)";

// Both the label and the value are escaped, so callers pass raw text.
std::string Fact(const std::string& label, const std::string& value)
{
    return "<dt>" + HtmlText::Escape(label) + "</dt><dd>" + HtmlText::Escape(value) + "</dd>\n";
}

// Opens the page with the error, if any, the total and the key results. The box gets the failed
// class when the request code is nonzero.
std::string Verdict(const RequestResult& request, const PageModel& page)
{
    // Any nonzero request code counts as failure, whatever the page's completion state.
    const bool failed = request.code != 0;
    std::string out = std::string("<section id=\"verdict\" class=\"verdict") + (failed ? " failed" : "") + "\">\n";
    if (failed) {
        out += "<p class=\"error\">Requête interrompue : erreur " + I(request.code) + "</p>\n<p>" +
               HtmlText::Escape(request.message) + "</p>\n";
        if (!page.reached.empty()) out += "<p>" + HtmlText::Escape(page.reached) + "</p>\n";
    }
    out += "<dl class=\"facts\">\n";
    // A positive partial total is still shown on failure. "non calculé" appears only when the
    // request did not fail.
    if (page.complete || page.total > 0.0) {
        out += "<dt>Taux d'endommagement total pour une occurrence de l'historique</dt><dd class=\"total\">" +
               HtmlText::Escape(E(page.total, 4)) + "</dd>\n";
    } else if (!failed) {
        out += Fact("Taux d'endommagement total", "non calculé");
    }
    if (!page.endNote.empty()) out += Fact("Conclusion", page.endNote);
    if (page.hasPlane) {
        out += Fact("Plan critique", "Theta = " + F(page.thetaDegrees, 3) + "°, Phi = " + F(page.phiDegrees, 3) +
                                         "°, instant d'origine N0 = " + I(page.origin));
    } else if (page.hasOrigin) {
        out += Fact("Instant d'origine déterminant", "N0 = " + I(page.origin));
    }
    if (page.counted) out += Fact("Nombre de cycles extraits", I(static_cast<std::int64_t>(page.cycleCount)));
    const double total = Total(page);
    // Picks the damaged cycle with the largest damage. The strict > keeps the first of equal
    // maxima.
    std::size_t most = page.cycles.size();
    for (std::size_t c = 0; c < page.cycles.size(); ++c) {
        if (!page.cycles[c].damaged) continue;
        if (most == page.cycles.size() || page.cycles[c].damage > page.cycles[most].damage) most = c;
    }
    // Printed only when that damage and Total are positive, which keeps the percentage division
    // meaningful.
    if (most < page.cycles.size() && total > 0.0 && page.cycles[most].damage > 0.0) {
        const CycleView& c = page.cycles[most];
        out += Fact("Cycle le plus endommageant",
                    "n° " + I(static_cast<std::int64_t>(most) + 1) + " (instants " + I(c.Start) + " – " + I(c.Peak) +
                        " – " + I(c.End) + ", " + page.rangeLabel + " = " + F(c.range) + " MPa, N = " + I(c.N) +
                        ") : dommage " + E(c.damage) + ", soit " + F(c.damage / total * 100.0, 1) + " % du total");
    }
    out += "</dl>\n</section>\n";
    return out;
}

// Writes one row per gathered cycle, plus a share column computed from Total. The most damaging
// row is highlighted.
std::string CycleTable(const PageModel& page)
{
    if (!page.counted) return Empty("Les cycles n'ont pas été comptés.");
    if (page.cycles.empty()) return Empty("Aucun cycle n'est extrait de l'historique de DSigmaEq.");
    const double total = Total(page);
    // Unlike Verdict, this also requires positive damage, so an all-zero run highlights no row.
    std::size_t most = page.cycles.size();
    for (std::size_t c = 0; c < page.cycles.size(); ++c) {
        if (page.cycles[c].damaged && page.cycles[c].damage > 0.0 &&
            (most == page.cycles.size() || page.cycles[c].damage > page.cycles[most].damage)) {
            most = c;
        }
    }
    std::string out = "<div class=\"scroll\"><table class=\"cycles\">\n<thead><tr><th>n°</th><th>Début</th>"
                      "<th>Pic</th><th>Fin</th>";
    for (const std::string& header : page.headers) out += "<th>" + HtmlText::Escape(header) + "</th>";
    out += "<th>Part (%)</th></tr></thead>\n<tbody>\n";
    for (std::size_t c = 0; c < page.cycles.size(); ++c) {
        const CycleView& cycle = page.cycles[c];
        out += std::string(c == most ? "<tr class=\"most\">" : "<tr>") + "<td>" + I(static_cast<std::int64_t>(c) + 1) +
               "</td><td>" + I(cycle.Start) + "</td><td>" + I(cycle.Peak) + "</td><td>" + I(cycle.End) + "</td>";
        for (const std::string& cell : cycle.cells) out += "<td>" + HtmlText::Escape(cell) + "</td>";
        out += "<td>" + (cycle.damaged && total > 0.0 ? F(cycle.damage / total * 100.0, 2) : std::string(kDash)) +
               "</td></tr>\n";
    }
    out += "</tbody></table></div>\n";
    // Cycles counted but never evaluated before the stop are reported as a count. For example, 12
    // counted and 9 gathered gives 3.
    if (page.cycles.size() < page.cycleCount) {
        out += "<p class=\"note\">" + I(static_cast<std::int64_t>(page.cycleCount - page.cycles.size())) +
               " cycle(s) non évalué(s) avant l'arrêt.</p>\n";
    }
    return out;
}

// The id is inserted unescaped, and every caller passes a fixed literal. The title is escaped.
std::string Section(const std::string& id, const std::string& title, const std::string& body)
{
    return "<section id=\"" + id + "\">\n<h2>" + HtmlText::Escape(title) + "</h2>\n" + body + "</section>\n";
}

// Describes how far the stopped computation got. The stage value indexes a list of names, one list
// per result kind, so each list must follow its Stage enumeration order.
std::string Reached(const RequestResult& request)
{
    const auto text = [](int stage, std::initializer_list<const char*> names) {
        // Out-of-range stages show the last name. For example, weld seam stage 3 reads "plan
        // critique trouvé".
        const int k = std::min<int>(stage, static_cast<int>(names.size()) - 1);
        return std::string("Étape atteinte avant l'arrêt : ") + *(names.begin() + k) + ".";
    };
    if (request.unweldedZone) {
        return text(static_cast<int>(request.unweldedZone->stage),
                    {"aucune", "données lues", "plan critique trouvé", "contraintes sur le plan critique",
                     "série DSigmaEq", "cycles comptés", "grandeurs des cycles", "corrections de plasticité",
                     "calcul complet"});
    }
    if (request.weldSeam) {
        return text(static_cast<int>(request.weldSeam->stage),
                    {"aucune", "données lues", "contraintes intensifiées", "plan critique trouvé",
                     "contraintes sur le plan critique", "série DSigmaEq", "cycles comptés", "grandeurs des cycles",
                     "corrections de plasticité", "calcul complet"});
    }
    if (request.weldThroat) {
        return text(static_cast<int>(request.weldThroat->stage),
                    {"aucune", "données lues", "instant d'origine trouvé", "série DSigmaEq", "cycles comptés",
                     "grandeurs des cycles", "condition de non-plasticité vérifiée", "calcul complet"});
    }
    return "Étape atteinte avant l'arrêt : aucune.";
}

}  // namespace

// Builds the page file name from the request number and the report file. "%02zu" pads to at least
// two digits: 3 gives "03-…" and 123 gives "123-…".
std::string HtmlPages::FileName(const RequestResult& request)
{
    char number[32];
    std::snprintf(number, sizeof number, "%02zu", request.number);
    return std::string(number) + "-" + HtmlText::FileName(request.reportFile) + ".html";
}

// The model is built first, then the page is assembled in a fixed order, so the section ids and
// the sequence are the same for every request.
std::string HtmlPages::Page(const RunInfo& run, const RequestResult& request)
{
    PageModel page;
    if (request.unweldedZone) {
        FromUnweldedZone(*request.unweldedZone, page);
    } else if (request.weldSeam) {
        FromWeldSeam(*request.weldSeam, page);
    } else if (request.weldThroat) {
        FromWeldThroat(*request.weldThroat, page);
    } else {
        // With no result at all, only the request's kind names the page, and every section falls
        // back to its placeholder.
        page.kind = request.kind == RequestResult::Kind::WeldThroat ? "Gorge de soudure"
                    : request.kind == RequestResult::Kind::WeldSeam ? "Zone soudée (cordon)"
                                                                    : "Zone non soudée";
    }
    // Reached is computed only for failed requests. Verdict prints it after the error message.
    if (request.code != 0) page.reached = Reached(request);
    const bool throat = request.kind == RequestResult::Kind::WeldThroat;

    const std::string title =
        "Requête n° " + I(static_cast<std::int64_t>(request.number)) + " — " + page.kind + " — " + request.historyName;
    std::string out;
    out += "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Nothing may be fetched: styles are inline, there is no script and no image file.
    out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<title>" + HtmlText::Escape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
    // The throat flag and the zone kind choose the subtitle that names the checking method.
    out += "<header>\n<h1>" + HtmlText::Escape(title) + "</h1>\n<p class=\"sub\">Calcul du taux d'endommagement — " +
           (throat ? std::string("vérification de la gorge d'un cordon de soudure à pénétration partielle")
            : page.kind == "Zone non soudée" ? std::string("zone non soudée, méthode du plan critique")
                                             : std::string("zone soudée, méthode du plan critique")) +
           "</p>\n<dl class=\"facts\">\n";
    out += Fact("Historique de contraintes", request.historyName);
    // Both weld kinds label the zone as the weld bead. Only the unwelded zone uses its own label.
    out += Fact(throat || request.kind == RequestResult::Kind::WeldSeam ? "Cordon de soudure" : "Zone non soudée",
                request.zoneName);
    for (const auto& [label, value] : page.facts) out += Fact(label, value);
    out += Fact("Méthode de comptage / critère",
                MethodName(request.countingMethod) + " / " + CriterionName(request.criterion));
    // The full report path is shown when known; otherwise the bare file name is used.
    out += Fact("Fichier rapport", request.reportPath.empty() ? request.reportFile : request.reportPath);
    out += "</dl>\n</header>\n";

    // The verdict comes before the plots so the conclusion is read first.
    out += Verdict(request, page);
    out += Section("historique-section", "Historique des contraintes", HistoryPlot(page));
    // The throat has no plane map; its per-origin damage bars take that place.
    if (throat) {
        out += Section("origines-section", "Dommage de chaque instant d'origine", OriginPlot(page));
    } else {
        out += Section("carte-section", "Carte des dommages des plans d'analyse", MapPlot(page));
    }
    out += Section("serie-section", "Variation équivalente des contraintes DSigmaEq depuis N0", SeriesPlot(page));
    out += Section("courbe-section", "Cycles sur la courbe de fatigue", CurvePlot(page));
    out += Section("parts-section", "Part de chaque cycle dans le dommage total", SharePlot(page));
    out += Section("cycles-section", "Tableau des cycles", CycleTable(page));
    out += "<footer>PelnoFatigue " + HtmlText::Escape(run.version) + " — données " + HtmlText::Escape(run.dataFile) +
           " — début du calcul " + HtmlText::Escape(run.startTime) + "</footer>\n</body>\n</html>\n";
    return out;
}

// Writes every request's page even after a failure. The returned code is 0 only when every page
// was built and written, and ReportUnavailable otherwise.
std::int32_t HtmlPages::Write(const std::string& directory, const RunInfo& run, const RunResults& results)
{
    std::int32_t code = 0;
    for (const RequestResult& request : results.requests) {
        std::string path = directory;
        // A separator is added only when missing. An empty directory leaves a bare file name.
        if (!path.empty() && path.back() != '/') path += '/';
        path += FileName(request);
        try {
            // Building and writing a page share one try block, so an exception while building
            // counts like a failed write and the loop goes on.
            if (!AtomicFile::Write(path, Page(run, request))) code = ErrorCode::ReportUnavailable;
        } catch (...) {
            code = ErrorCode::ReportUnavailable;  // a page that cannot be made is a file that cannot be written
        }
    }
    return code;
}
