#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/MethodLogName.h"
#include "damage/coefficients/CorrectionCoefficients.h"
#include "damage/coefficients/CycleQuantities.h"
#include "damage/counting/CPelnoFatigueCountingMethod.h"
#include "damage/counting/CyclesByInstants.h"
#include "damage/counting/CyclesByRange.h"
#include "damage/counting/LoadingCycle.h"
#include "damage/criteria/CPelnoFatiguePlasticityCriteria.h"
#include "damage/search/CriticalPlaneSearch.h"
#include "damage/search/FunctionRef.h"
#include "stress/CPelnoFatigueHistorique.h"
#include "stress/StressTensor.h"

// The steps shared by the two damage procedures of the critical-plane method: the unwelded
// zone (UWZoneDamage, C11.3.9.2.3) and the weld seam (WeldDamage, C11.3.9.3 with
// C11.3.9.2.3). Shared: the records read in history order, the search of the critical plane,
// the stresses on the critical plane, the DSigmaEq history and its cycles, the quantities of
// each cycle located in history order. They compute without writing: each procedure's report
// writer prints what they found.
//
// How the two procedures differ. The first three are the Rules of the shared steps; the others
// are computed in each procedure, and the texts and table layouts are each report writer's.
//                          unwelded zone                     weld seam
//   DSigmaEq, Sx'x', ...   x zone Kt when geometric          no factor
//   equal plane damages    larger sum of positive Sx'x'      first plane in loop order
//                          within 1e-8 (a table column)      (strictly greater only)
//   per record / cycle     SigmaEq; DSigmaRl, Sigmo,         none of them
//                          SigmaEqM
//   stresses               as given                          first intensified by the
//                                                            imperfection's A (C11.A6)
//   plasticity             tested on DSigmaRl; the zone's    tested on DSigmaR; smaller Rpt
//                          material                          and Rm of the two materials
//   coefficients           Kt -> Kf, CtR, Cs, Ce, Cm         Ce once (larger thickness), CtR
//                          (fixed-point loops)
//   permissible cycles     zone curve at DSigmaF             seam's fatigue class at DSigmaR
class CriticalPlaneDamage {
public:
    // Damage of the critical plane below which a report ends with a zero damage.
    static constexpr double kZeroDamage = 1e-8;

    struct Rules {
        // Factor on DSigmaEq and on the plane stresses, tie-break on the normal sum (whose
        // column the search table then shows, times the factor).
        CriticalPlaneSearch::SearchRules search;
        // SigmaEq of each record (a column of the critical-plane table), DSigmaRl, Sigmo and
        // SigmaEqM of each cycle.
        bool equivalentStress = false;
    };
    // geometric: the zone's stresses are geometric ones, amplified by its Kt.
    static Rules UnweldedZone(bool geometric, double zoneKt);
    static Rules WeldSeam();

    // The records of a history in ascending number, as the procedures read them.
    struct RecordRows {
        std::vector<std::int32_t> instants;
        std::vector<StressTensor> totals;
        std::vector<StressTensor> mechanical;
        std::vector<StressTensor> thermal;
        std::vector<double> temperatures;
    };
    static RecordRows ReadRows(const CPelnoFatigueHistorique& history);

    // The records on the critical plane, in history order (each x the factor when applied).
    struct PlaneStresses {
        std::vector<double> normal;   // Sx'x'
        std::vector<double> shearY;   // Sx'y'
        std::vector<double> shearZ;   // Sx'z'
        std::vector<double> sigmaEq;  // SigmaEq, with equivalentStress only
    };

    // First index in history order of an instant; 210 "Internal error" when it is absent.
    static std::size_t IndexOf(const std::vector<std::int32_t>& instants, std::int32_t instant,
                               const MethodLogName& log);

    // The quantities every procedure takes from a counted cycle, its instants located in
    // history order (210 when one is absent): DSigmaR (the cycle's range), DSigmaRlm and
    // DSigmaRlt (the larger equivalent stress of the change from the peak to the start and to
    // the end) and Temp (0.75 x the largest plus 0.25 x the smallest temperature of the
    // records from start to peak and from peak to end, in history order).
    static CycleQuantities LinearisedQuantities(const LoadingCycle& cycle, const RecordRows& rows,
                                                const CPelnoFatiguePlasticityCriteria& criterion,
                                                const MethodLogName& log);

    // rows: the records as computed (intensified for a weld seam).
    CriticalPlaneDamage(const MethodLogName& log, const CPelnoFatigueCountingMethod& method,
                        const CPelnoFatiguePlasticityCriteria& criterion, const Rules& rules, RecordRows rows);

    const RecordRows& Rows() const { return rows_; }

    // The search of the critical plane, scored with the curve at Cr = 0.2 by the given number
    // of threads (the curve must then answer from several at once); onNewBest is given each
    // plane that becomes the best, in loop order.
    CriticalPlaneSearch::Plane Search(CycleDamagesRef damages, unsigned threads,
                                      FunctionRef<void(const CriticalPlaneSearch::Plane&)> onNewBest,
                                      const CriticalPlaneSearch::Observers* observers = nullptr,
                                      const CriticalPlaneSearch::DamageLineRef* line = nullptr) const;

    // What a procedure asks of its search besides the best plane: the damage map, the progress,
    // the counts skipped, and whether the counts that a bound proves cannot change the result
    // are skipped (the same result either way).
    struct SearchOptions {
        bool keepMap = false;
        bool skipping = true;
        CriticalPlaneSearch::SkipCounts* skips = nullptr;
        std::function<void(std::size_t, std::size_t)> progress;
    };

    // The search scored with an S-N query (its CycleDamages, and its DamageLine for the
    // skipping): each plane that becomes the best appended to rows as it comes, so that a
    // search stopped by an error still shows them; the damage map into map when asked.
    template <class Query>
    CriticalPlaneSearch::Plane SearchWith(const Query& query, unsigned threads, const SearchOptions& options,
                                          std::vector<CriticalPlaneSearch::Plane>& rows,
                                          std::vector<CriticalPlaneSearch::PlaneDamage>& map) const
    {
        const auto damages = [&query](const double* ranges, std::size_t count, double largest, double factor,
                                      double* inverses) {
            query.CycleDamages(ranges, count, largest, factor, inverses);
        };
        const auto onNewBest = [&rows](const CriticalPlaneSearch::Plane& plane) { rows.push_back(plane); };
        CriticalPlaneSearch::Observers observers;
        if (options.keepMap) observers.map = &map;
        observers.progress = options.progress;
        observers.skips = options.skips;
        const auto line = [&query](double largest, double factor, CycleDamageLine& cycle) {
            return query.DamageLine(largest, factor, cycle);
        };
        const CriticalPlaneSearch::DamageLineRef lineRef(line);
        return Search(damages, threads, onNewBest, &observers, options.skipping ? &lineRef : nullptr);
    }

    // Whether the critical plane sees no damage (below kZeroDamage).
    static bool IsZeroDamage(const CriticalPlaneSearch::Plane& best) { return best.damage < kZeroDamage; }

    // Stresses of every record on the critical plane.
    PlaneStresses OnPlane(const CriticalPlaneSearch::Plane& best) const;

    // The DSigmaEq history seen from the plane's origin (n + 1 points).
    void Series(const CriticalPlaneSearch::Plane& best, const PlaneStresses& plane,
                std::vector<std::int32_t>& seriesInstants, std::vector<double>& seriesValues) const;

    // The cycles of that history, counted.
    const CyclesByInstants& CountCycles(const std::vector<std::int32_t>& seriesInstants,
                                        const std::vector<double>& seriesValues);

    // The quantities of a counted cycle: LinearisedQuantities, and with equivalentStress
    // DSigmaRl, Sigmo and SigmaEqM.
    CycleQuantities Quantities(const LoadingCycle& cycle, const PlaneStresses& plane) const;

private:
    const MethodLogName& log_;
    const CPelnoFatigueCountingMethod& method_;
    const CPelnoFatiguePlasticityCriteria& criterion_;
    Rules rules_;
    RecordRows rows_;
    CyclesByInstants byInstants_;
    CyclesByRange byRange_;
};
