#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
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
#include "model/CPelnoFatigueClasse.h"
#include "model/CPelnoFatigueClassification.h"
#include "model/CPelnoFatigueComposant.h"
#include "model/CPelnoFatigueCordon.h"
#include "model/CPelnoFatigueMateriau.h"
#include "stress/CPelnoFatigueHistorique.h"
#include "stress/StressTensor.h"

class CPelnoFatigue;

// The stresses of one record intensified for the shape imperfection of the seam (C11.A6).
struct WeldIntensification {
    std::int32_t instant = 0;
    std::string name;  // the record's
    double pressure = 0.0;
    double Aperpendicular = 1.0;  // across the seam (x)
    double Aparallel = 1.0;       // along the seam (y)
    StressTensor Sij {};          // as given
    StressTensor SijLM {};
    StressTensor intensifiedSij {};
    StressTensor intensifiedSijLM {};
    // Whether the record accepted the intensified stresses (a value out of its range is
    // refused): the report shows the values as given in any case, these only when accepted.
    bool accepted = false;
};

// One counted cycle of the critical plane of a weld seam, with everything its damage is made
// of. Only DSigmaR, DSigmaRlm, DSigmaRlt and Temp of the quantities are used.
struct WeldCycle {
    LoadingCycle cycle;
    CycleQuantities counted;    // as extracted from the history
    CycleQuantities corrected;  // after the plasticity correction
    double Rpt = 0.0;           // the smaller of the two materials' at Temp
    PlasticityFactors plasticity;
    double CtR = 1.0;
    double Cr = 1.0;
    std::int32_t N = 0;
    double damage = 0.0;

    // How far the cycle went: counted with its quantities, its Rpt known (the values before
    // the plasticity correction), corrected, then its damage.
    enum class Step { Counted, YieldKnown, Corrected, Damaged };
    Step step = Step::Counted;
};

// What the computation of a weld seam found, complete or as far as it went before an error:
// the report writer prints exactly the sections it holds.
struct WeldDamageResult {
    enum class End { Incomplete, ZeroDamage, NoCycle, Complete };
    End end = End::Incomplete;

    // The sections computed, in the order of the report; each holds its values.
    enum class Stage {
        None,         // nothing yet (fewer than 3 records, an object missing, a material kind refused)
        Opened,       // the objects of the request: components, materials, seam, classification, class
        Intensified,  // every record intensified for the seam's imperfection (when it has one)
        Searched,     // the critical plane and the rows of its search
        OnPlane,      // the stresses on the critical plane
        Series,       // the DSigmaEq history from the plane's origin
        Counted,      // its cycles counted
        Quantified,   // the quantities of every cycle
        Corrected,    // every cycle corrected for plasticity, Dfinal
        Complete      // Ce, every damage and the total
    };
    Stage stage = Stage::None;

    // Opened.
    CPelnoFatigueComposant component1;
    CPelnoFatigueMateriau material1;
    CPelnoFatigueComposant component2;
    CPelnoFatigueMateriau material2;
    CPelnoFatigueCordon weld;
    CPelnoFatigueClassification classification;
    CPelnoFatigueClasse fatigueClass;
    CPelnoFatigueHistorique history;  // as given, before the intensification
    bool imperfection = false;        // the seam has a shape imperfection
    double externalPressure = 0.0;    // the smaller admissible one of the two components
    double thickness = 0.0;           // the larger of the two components'
    // Intensified: one entry per record done, in ascending number (empty without imperfection).
    std::vector<WeldIntensification> intensification;
    std::vector<std::int32_t> instants;  // record numbers in history order
    std::vector<double> temperatures;
    // Searched.
    std::vector<CriticalPlaneSearch::Plane> searchRows;  // each plane that became the best, in loop order
    CriticalPlaneSearch::Plane plane;
    // The damage map, when asked for: every plane's damage and origin in loop order.
    std::vector<CriticalPlaneSearch::PlaneDamage> planes;
    // OnPlane: Sx'x', Sx'y', Sx'z' of each record on the critical plane.
    std::vector<double> normal;
    std::vector<double> shearY;
    std::vector<double> shearZ;
    // Series.
    std::vector<std::int32_t> seriesInstants;  // DSigmaEq history on the critical plane
    std::vector<double> seriesValues;
    // Counted: the number of cycles; then each cycle as far as it went.
    std::size_t cycleCount = 0;
    std::vector<WeldCycle> cycles;
    // Corrected.
    double Dfinal = 0.0;
    // Complete.
    double Ce = 1.0;
    double total = 0.0;
};

// The damage rate of a weld seam by the critical-plane method (C11.3.9.3 with C11.3.9.2.3):
// the stresses intensified for the seam's shape imperfection (C11.A6), search of the plane
// and origin instant, cycles of DSigmaEq on that plane, plasticity correction of DSigmaR,
// coefficients Ce and CtR (C11.3.12.4), permissible cycles from the fatigue class of the
// seam's classification and the sum of 1/N. Compute fills the result without writing;
// WeldReport prints it.
class WeldDamage {
public:
    // Fixed modulus and Poisson's ratio of the intensification factors.
    static constexpr double kIntensificationE = 201660.0;
    static constexpr double kIntensificationNu = 0.3;

    // history: the request's own copy, whose records receive the intensified stresses.
    WeldDamage(const MethodLogName& log, const CPelnoFatigue& study, CPelnoFatigueHistorique& history,
               const CPelnoFatigueCountingMethod& method, const CPelnoFatiguePlasticityCriteria& criterion);

    // Computes into result, section by section; on an error result holds the sections
    // completed before it, and the error leaves. threads: how many threads the search of the
    // critical plane may use (the same result for any number).
    void Compute(WeldDamageResult& result, unsigned threads = CriticalPlaneSearch::AvailableThreads());

    // Computes, then writes the report on the open stream when one is given (null: no
    // report). On an error the sections computed before it are written, then it leaves.
    WeldDamageResult Run(std::ostream* report, unsigned threads = CriticalPlaneSearch::AvailableThreads());
    // The same into a result of the caller's, which keeps what was computed on an error.
    void RunInto(WeldDamageResult& result, std::ostream* report,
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
    CPelnoFatigueHistorique& history_;
    const CPelnoFatigueCountingMethod& method_;
    const CPelnoFatiguePlasticityCriteria& criterion_;
    CriticalPlaneDamage::SearchOptions search_;
};
