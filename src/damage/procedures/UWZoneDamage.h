#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "app/MethodLogName.h"
#include "damage/coefficients/CorrectionCoefficients.h"
#include "damage/coefficients/CycleQuantities.h"
#include "damage/counting/CPelnoFatigueCountingMethod.h"
#include "damage/counting/LoadingCycle.h"
#include "damage/criteria/CPelnoFatiguePlasticityCriteria.h"
#include "damage/procedures/CriticalPlaneDamage.h"
#include "damage/search/CriticalPlaneSearch.h"
#include "model/CPelnoFatigueComposant.h"
#include "model/CPelnoFatigueMateriau.h"
#include "model/CPelnoFatigueUWCourbe.h"
#include "model/CPelnoFatigueUWZone.h"
#include "stress/CPelnoFatigueHistorique.h"

class CPelnoFatigue;

// One counted cycle of the critical plane of an unwelded zone, with everything the final
// damage is made of.
struct UWZoneCycle {
    LoadingCycle cycle;
    CycleQuantities counted;    // as extracted from the history
    CycleQuantities corrected;  // after the plasticity correction
    double Rpt = 0.0;
    PlasticityFactors plasticity;
    NotchFactors notch;
    double CtR = 1.0;
    double Cs = 1.0;
    double Ce = 1.0;
    double Cm = 1.0;
    // The mean stress behind Cm (Sigmo, or its reduction when |SigmaEqM| > Rpt); not used
    // (Cm = 1 without its law) when the cycle's DSigmaRl exceeds 2·Rpt.
    std::optional<double> reducedMeanStress;
    double Cr = 1.0;
    std::int32_t N = 0;
    double damage = 0.0;

    // How far the cycle went: counted with its quantities, its Rpt known (the values before
    // the plasticity correction), corrected, then its damage.
    enum class Step { Counted, YieldKnown, Corrected, Damaged };
    Step step = Step::Counted;
};

// What the computation of an unwelded zone found, complete or as far as it went before an
// error: the report writer prints exactly the sections it holds.
struct UWZoneDamageResult {
    enum class End { Incomplete, ZeroDamage, NoCycle, Complete };
    End end = End::Incomplete;

    // The sections computed, in the order of the report; each holds its values.
    enum class Stage {
        None,        // nothing yet (fewer than 3 records, an object missing, a material kind refused)
        Opened,      // the objects of the request: component, material, zone, curve, history
        Searched,    // the critical plane and the rows of its search
        OnPlane,     // the stresses on the critical plane
        Series,      // the DSigmaEq history from the plane's origin
        Counted,     // its cycles counted
        Quantified,  // the quantities of every cycle
        Corrected,   // every cycle corrected for plasticity, Dfinal
        Complete     // every damage and the total
    };
    Stage stage = Stage::None;

    // Opened.
    CPelnoFatigueComposant component;
    CPelnoFatigueMateriau material;
    CPelnoFatigueUWZone zone;
    CPelnoFatigueUWCourbe curve;
    CPelnoFatigueHistorique history;  // as given
    bool geometric = false;           // stresses given as geometric ones, times the zone's Kt
    double zoneKt = 1.0;
    double Rm = 0.0;
    double thickness = 0.0;
    double roughness = 0.0;
    std::vector<std::int32_t> instants;  // record numbers in history order
    std::vector<double> temperatures;
    // Searched.
    std::vector<CriticalPlaneSearch::Plane> searchRows;  // each plane that became the best, in loop order
    CriticalPlaneSearch::Plane plane;
    // The damage map, when asked for: every plane's damage and origin in loop order.
    std::vector<CriticalPlaneSearch::PlaneDamage> planes;
    // OnPlane.
    CriticalPlaneDamage::PlaneStresses stresses;
    // Series.
    std::vector<std::int32_t> seriesInstants;  // DSigmaEq history on the critical plane
    std::vector<double> seriesValues;
    // Counted: the number of cycles; then each cycle as far as it went.
    std::size_t cycleCount = 0;
    std::vector<UWZoneCycle> cycles;
    // Corrected.
    double Dfinal = 0.0;
    // Complete.
    double total = 0.0;
};

// The damage rate of an unwelded zone by the critical-plane method (C11.3.9.2.3): search of
// the plane and origin instant, cycles of DSigmaEq on that plane, plasticity correction,
// Kt -> Kf, coefficients CtR, Cs, Ce, Cm, permissible cycles and the sum of 1/N. Compute fills
// the result without writing; UWZoneReport prints it.
class UWZoneDamage {
public:
    UWZoneDamage(const MethodLogName& log, const CPelnoFatigue& study, const CPelnoFatigueHistorique& history,
                 const CPelnoFatigueCountingMethod& method, const CPelnoFatiguePlasticityCriteria& criterion);

    // Computes into result, section by section; on an error result holds the sections
    // completed before it, and the error leaves. threads: how many threads the search of the
    // critical plane may use (the same result for any number).
    void Compute(UWZoneDamageResult& result, unsigned threads = CriticalPlaneSearch::AvailableThreads());

    // Computes, then writes the report on the open stream when one is given (null: no
    // report). On an error the sections computed before it are written, then it leaves.
    UWZoneDamageResult Run(std::ostream* report, unsigned threads = CriticalPlaneSearch::AvailableThreads());
    // The same into a result of the caller's, which keeps what was computed on an error.
    void RunInto(UWZoneDamageResult& result, std::ostream* report,
                 unsigned threads = CriticalPlaneSearch::AvailableThreads());

    // What the search also gives: the damage map into the result (keepMap) and its progress.
    // Whether the search skips the counts that a bound proves cannot change its result (the
    // default); the same result either way. skips, when given, receives how much was skipped.
    void Skipping(bool skipping, CriticalPlaneSearch::SkipCounts* skips = nullptr)
    {
        search_.skipping = skipping;
        search_.skips = skips;
    }

    void Observe(bool keepMap, std::function<void(std::size_t done, std::size_t total)> progress)
    {
        search_.keepMap = keepMap;
        search_.progress = std::move(progress);
    }

private:
    const MethodLogName& log_;
    const CPelnoFatigue& study_;
    const CPelnoFatigueHistorique& history_;
    const CPelnoFatigueCountingMethod& method_;
    const CPelnoFatiguePlasticityCriteria& criterion_;
    CriticalPlaneDamage::SearchOptions search_;
};
