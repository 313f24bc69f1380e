#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "app/MethodLogName.h"
#include "damage/counting/CPelnoFatigueCountingMethod.h"
#include "damage/criteria/CPelnoFatiguePlasticityCriteria.h"
#include "model/CPelnoFatigueClasse.h"
#include "model/CPelnoFatigueClassification.h"
#include "model/CPelnoFatigueComposant.h"
#include "model/CPelnoFatigueCordon.h"
#include "model/CPelnoFatigueMateriau.h"
#include "stress/CPelnoFatigueHistorique.h"
#include "stress/StressTensor.h"

class CPelnoFatigue;

// One record seen from the throat plane of the weld: the first three components of its total
// tensor are the normal stress and the two shear stresses acting on that plane.
struct ThroatRow {
    std::int32_t number = 0;  // record number (instant)
    double Sxx = 0.0;         // normal stress on the throat plane (Sigma perpendicular)
    double Sxy = 0.0;         // shear stress (Tau perpendicular)
    double Sxz = 0.0;         // shear stress (Tau parallel)
    StressTensor SijLM {};    // linearised mechanical stresses
    StressTensor SijLT {};    // linearised thermal stresses
    double temperature = 0.0;
};

// One counted cycle of the throat, with what its damage is made of.
struct ThroatCycle {
    std::int32_t Start = 0;
    std::int32_t Peak = 0;
    std::int32_t End = 0;
    double DSigmaR = 0.0;    // cycle range of DSigmaEq
    double DSigmaRlm = 0.0;  // range of the linearised mechanical stresses
    double DSigmaRlt = 0.0;  // range of the linearised thermal stresses
    double Temp = 0.0;       // mean cycle temperature t*
    double Rpt = 0.0;        // smaller yield strength of the two materials at Temp (0 until checked)
    double CtR = 1.0;
    double Cr = 1.0;
    std::int32_t N = 0;  // permissible cycles (0 until the final damage)
    double damage = 0.0;
};

// The objects a throat check works on, copied from the study and its context library.
struct WeldThroatObjects {
    CPelnoFatigueCordon weld;
    CPelnoFatigueClassification classification;
    CPelnoFatigueClasse fatigueClass;
    CPelnoFatigueComposant component1;
    CPelnoFatigueComposant component2;
    CPelnoFatigueMateriau material1;
    CPelnoFatigueMateriau material2;
};

// What the check of a throat found, complete or as far as it went before an error: the report
// writer prints exactly the sections it holds.
struct WeldThroatDamageResult {
    enum class End {
        Incomplete,          // an error stopped the check
        ZeroDamage,          // the best origin gives a damage below 1e-8
        NoCycle,             // the series of the chosen origin yields no cycle
        PlasticityRequired,  // a cycle exceeds 2·Rpt: the throat does not meet the code
        Complete             // the damage sum
    };
    // The sections computed, in the order of the report; each holds its values.
    enum class Stage {
        None,        // nothing yet (fewer than 3 records, an object missing, a material kind refused)
        Opened,      // the objects and the stresses on the throat plane
        Searched,    // the origin search
        Series,      // the DSigmaEq series of the chosen origin
        Counted,     // its cycles counted
        Quantified,  // the quantities of every cycle
        Checked,     // the no-plasticity condition checked on every cycle
        Complete     // every damage and the total
    };
    struct OriginRow {
        std::int32_t origin = 0;  // row index of the origin tried
        double damage = 0.0;      // its damage with Cr = 0.2
    };

    End end = End::Incomplete;
    Stage stage = Stage::None;
    // Opened.
    WeldThroatObjects objects;
    CPelnoFatigueHistorique history;  // as given
    std::vector<ThroatRow> rows;
    // Searched.
    std::vector<OriginRow> originRows;  // each origin that became the best, in search order
    std::int32_t origin = -1;           // N0, row index of the chosen origin
    double searchDamage = 0.0;          // its damage with Cr = 0.2
    std::vector<double> originDamages;  // the damage with Cr = 0.2 of every origin row, in row order
    // Series.
    std::vector<std::int32_t> seriesInstants;  // DSigmaEq series from N0 (n + 1 points)
    std::vector<double> seriesValues;
    double DSigmaEqMax = 0.0;  // largest value of that series
    // Counted: the number of cycles; then each cycle as far as it went, in the order of the
    // cycles by instants.
    std::size_t cycleCount = 0;
    std::vector<ThroatCycle> cycles;
    // Checked, or PlasticityRequired: the index of the cycle that ended the check.
    std::size_t failingCycle = 0;
    // Complete.
    double thickness = 0.0;  // larger thickness of the two components (reported only)
    double Ce = 1.0;
    double total = 0.0;
};

// Fatigue check of the throat of a partial-penetration weld (C11.3.9.4, C11.3.9.5.2): the
// variation of the stress vector on the throat plane from an origin instant, the origin that
// gives the largest damage, its cycles, the no-plasticity condition (C11.3.11.1.1) and the sum
// of 1/N on the fatigue class of the seam's classification with CtR and Ce = 1 (C11.3.12.4).
// Compute fills the result without writing; ThroatReport prints it.
//
// It takes the steps the critical-plane procedures share: the series from an origin
// (OriginSeries), the damage of an origin (OriginDamage), the quantities DSigmaR, DSigmaRlm,
// DSigmaRlt and Temp of a cycle located in history order (CriticalPlaneDamage), and the
// report sections (ReportSections). What is its own:
//   - the stresses: the first three total components of each record are the normal and the
//     two shear stresses on the throat plane, and DSigmaEq is the length of the change of that
//     vector (no plane search, every origin tried on the one plane);
//   - no factor on the stresses, and no tie-break between equal origins (the first is kept);
//   - no plasticity correction: a cycle beyond 2·Rpt (the smaller Rpt of the two materials)
//     ends the check, the throat not meeting the code;
//   - Ce = 1, CtR by the non-austenitic law when either material is of type 20, N from the
//     class at DSigmaR with the series' largest value as the largest cycle.
class WeldThroatDamage {
public:
    // log: the damage request's procedure name, the "%s" of every message raised here.
    WeldThroatDamage(const MethodLogName& log, const CPelnoFatigue& study, const CPelnoFatigueHistorique& history,
                     const CPelnoFatigueCountingMethod& method, const CPelnoFatiguePlasticityCriteria& criterion);

    // The whole check, the seam, classification, class, components and materials looked up in
    // the study. report: the open report stream, or null to compute without writing; on an
    // error the sections computed before it are written, then it leaves. Raises 220 (fewer
    // than 3 records), 430 (a material of neither family 20 nor 30), 210 (a cycle instant
    // that is not a record), 10 (any other failure) and lets the codes of the lookups, the
    // counting, the class and the materials pass.
    WeldThroatDamageResult Run(std::ostream* report);

    // The same check on objects given directly instead of looked up in the study.
    WeldThroatDamageResult Run(const WeldThroatObjects& objects, std::ostream* report);

    // The same as Run(report) into a result of the caller's, which keeps what was computed on
    // an error.
    void RunInto(WeldThroatDamageResult& result, std::ostream* report);

    // Computes into result, section by section; on an error result holds the sections
    // completed before it, and the error leaves.
    void Compute(const WeldThroatObjects& objects, WeldThroatDamageResult& result);

private:
    void CheckRecordCount() const;
    WeldThroatObjects Lookup() const;
    void RunOn(const WeldThroatObjects& objects, WeldThroatDamageResult& result, std::ostream* report);

    const MethodLogName& log_;
    const CPelnoFatigue& study_;
    const CPelnoFatigueHistorique& history_;
    const CPelnoFatigueCountingMethod& method_;
    const CPelnoFatiguePlasticityCriteria& criterion_;
};
