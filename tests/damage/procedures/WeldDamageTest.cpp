// Welded-zone damage by the critical plane (C11.3.9.3 with C11.3.9.2.3) on small seams whose
// intensification factors, critical plane, cycles and coefficients are derived by hand below;
// its report byte for byte; its errors; and the damage requests that run it.
#include "damage/procedures/WeldDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "damage/CPelnoFatigueClause.h"
#include "damage/counting/CPelnoFatigueRainFlow.h"
#include "damage/criteria/CPelnoFatigueTresca.h"
#include "damage/procedures/CriticalPlaneDamage.h"
#include "deck/CPelnoFatigue.h"
#include "deck/CPelnoFatigueContexte.h"
#include "support/ReaderTestSupport.h"
#include "support/RunProgram.h"

namespace {

struct Failure {
    std::int32_t code = 0;
    std::string message;
};

Failure FailureOf(const std::function<void()>& action)
{
    Failure failure;
    try {
        action();
    } catch (const CExceptionPelnoFatigue& error) {
        failure.code = error.GetCode();
        failure.message = error.GetMessage() != nullptr ? error.GetMessage() : "";
    }
    return failure;
}

const MethodLogName kLog("CPelnoFatigueClause::DamageWeldCriticalPlane");
const std::string kLogName = "<CPelnoFatigueClause::DamageWeldCriticalPlane>";

// The library: a ferritic and an austenitic plate (yield tables from 20 °C so that every mean
// cycle temperature below lies inside), two high-strength plates for the Ke slope, and the
// class FAT80 with the classification that names it.
const std::string kContext = "*MATERIAU           F355\n"
                             "*TYPE F\n"
                             "*PARAMETRE 355. 510. 212000. 0.3\n"
                             "*RPT 20. 355.\n*RPT 100. 323.\n*RPT 200. 275.\n"
                             "*FIN_MATERIAU\n"
                             "*MATERIAU           A220\n"
                             "*TYPE A\n"
                             "*PARAMETRE 220. 520. 200000. 0.28\n"
                             "*RPT 20. 220.\n*RPT 100. 147.\n*RPT 200. 118.\n"
                             "*FIN_MATERIAU\n"
                             "*MATERIAU           F1100\n"
                             "*TYPE F\n"
                             "*PARAMETRE 300. 1100. 210000. 0.3\n"
                             "*RPT 20. 300.\n*RPT 200. 280.\n"
                             "*FIN_MATERIAU\n"
                             "*MATERIAU           A1200\n"
                             "*TYPE A\n"
                             "*PARAMETRE 250. 1200. 200000. 0.3\n"
                             "*RPT 20. 250.\n*RPT 200. 230.\n"
                             "*FIN_MATERIAU\n"
                             "*CLASSE             FAT80\n"
                             "*PARAMETRE 5000000 58.94 100000000 32.38\n"
                             "*PARAMETRES 3. 1.024e12 5. 3.5578e15\n"
                             "*FIN_CLASSE\n"
                             "*CLASSIFICATION     BB80\n"
                             "*CORDON_CLASSE      FAT80\n"
                             "*FIN_CLASSIFICATION\n";

// FAT80 by its law: x = range / Cr; N = 1.024e12 / x³ from DSigmaD = 58.94 up; between the
// cut-off 32.38 and DSigmaD, N = 3.5578e15 / x⁵ when the largest range reaches DSigmaD;
// otherwise 1e9 (unlimited life); N truncated.
std::int32_t Fat80(double range, double largest, double Cr)
{
    const double x = range / Cr;
    if (x >= 58.94) return static_cast<std::int32_t>(std::trunc(1.024e12 / std::pow(x, 3.0)));
    if (32.38 < x && largest >= 58.94) return static_cast<std::int32_t>(std::trunc(3.5578e15 / std::pow(x, 5.0)));
    return 1000000000;
}

std::string Component(const std::string& name, const std::string& kind, const std::string& parameters,
                      const std::string& material)
{
    return "*COMPOSANT          " + name + "\n*TYPE " + kind + "\n*PARAMETRE " + parameters + "\n*COMPOSANT_MATERIAU " +
           material + "\n*FIN_COMPOSANT\n";
}

std::string Seam(const std::string& name, const std::string& first, const std::string& second, const std::string& body)
{
    return "*CORDON             " + name + "\n*CORDON_TYPE        BB80\n*COMPOSANT_1        " + first +
           "\n*COMPOSANT_2        " + second + "\n" + body + "*FIN_CORDON\n";
}

struct Tensors {
    std::string Sij = "0. 0. 0. 0. 0. 0.";
    std::string SijM = "0. 0. 0. 0. 0. 0.";
    std::string SijLM = "0. 0. 0. 0. 0. 0.";
    std::string SijLT = "0. 0. 0. 0. 0. 0.";
};

std::string Record(const std::string& name, const std::string& pressureAndT, const Tensors& t = Tensors())
{
    return "*RELEVE             " + name + "\n*PARAMETRE " + pressureAndT + "\n*SIJ    " + t.Sij + "\n*SIJM   " +
           t.SijM + "\n*SIJLM  " + t.SijLM + "\n*SIJLT  " + t.SijLT + "\n*FIN_RELEVE\n";
}

std::string History(const std::string& name, const std::string& seam, const std::string& records)
{
    return "*HISTORIQUE         " + name + "\n*HISTORIQUE_CORDON  " + seam + "\n" + records + "*FIN_HISTORIQUE\n";
}

// Case 1, a longitudinal seam of a 30 mm shell, D = 1500, ovalised (Dmax - Dmin = 9, theta =
// 0), offset e = 1.5, no local deviation, under internal pressure. Totals are uniaxial along
// x (across the seam); the membrane and linearised tensors also carry Syy, which A along a
// longitudinal seam (1) leaves alone.
const std::string kLongitudinal =
    Seam("SL", "VIROLE", "VIROLE",
         "*LONGITUDINAL\n*IMPERFECTION       ovalisation\n*DIAMETRE 1500. 1509. 1500.\n"
         "*PARAMETRE 1.5 0. 0. 0.\n*FIN_IMPERFECTION\n") +
    History("H_SL", "SL",
            Record("Repos", "0. 20.") +
                Record("Pression", "2. 20.",
                       {"100. 0. 0. 0. 0. 0.", "80. 0. 0. 40. 0. 0.", "90. 0. 0. 20. 0. 0.", "0. 0. 0. 0. 0. 0."}) +
                Record("Chauffe", "2. 180.",
                       {"160. 0. 0. 0. 0. 0.", "80. 0. 0. 40. 0. 0.", "90. 0. 0. 20. 0. 0.", "60. 0. 0. 0. 0. 0."}) +
                Record("Détente", "1. 100.",
                       {"60. 0. 0. 0. 0. 0.", "40. 0. 0. 20. 0. 0.", "45. 0. 0. 10. 0. 0.", "10. 0. 0. 0. 0. 0."}) +
                Record("Remise en pression", "2. 20.",
                       {"120. 0. 0. 0. 0. 0.", "80. 0. 0. 40. 0. 0.", "100. 0. 0. 20. 0. 0.", "0. 0. 0. 0. 0. 0."}) +
                Record("Arrêt", "0. 20."));

// Case 2, a cylinder (20 mm, austenitic A220) - sphere (40 mm, ferritic F355) junction with an
// offset e = 2, hot (150 °C) throughout. Every tensor is a load level lambda = 0, 1, 0.4, 0.8,
// 0 times one diagonal tensor, so the intensified history stays proportional.
Tensors Junction(const std::string& lambda)
{
    const double l = std::stod(lambda);
    auto diag = [&](double xx, double yy) {
        char text[64];
        std::snprintf(text, sizeof text, "%g 0. 0. %g 0. 0.", l * xx, l * yy);
        return std::string(text);
    };
    return {diag(200, 100), diag(150, 75), diag(180, 90), diag(20, 20)};
}

const std::string kJunction =
    Seam("JONCTION", "CYL", "SPH",
         "*IMPERFECTION       décalage\n*DIAMETRE 2000. 2000. 2000.\n*PARAMETRE 2. 0. 0. 0.\n*FIN_IMPERFECTION\n") +
    History("H_JONCTION", "JONCTION",
            Record("Arrêt chaud", "0. 150.", Junction("0")) + Record("Pleine charge", "2. 150.", Junction("1")) +
                Record("Charge réduite", "0.8 150.", Junction("0.4")) + Record("Reprise", "1.6 150.", Junction("0.8")) +
                Record("Arrêt", "0. 150.", Junction("0")));

// Case 3, a circumferential seam without imperfection between an austenitic tube (12 mm,
// nu = 0.28) and a ferritic plate (16 mm, nu = 0.3), hit by a thermal shock of 1000 MPa total,
// 500 linearised mechanical and 800 linearised thermal; CIRC2 swaps the two components.
std::string Shock(const std::string& name, const std::string& seam)
{
    return History(
        name, seam,
        Record("Repos", "0. 20.") +
            Record("Choc", "1. 200.",
                   {"1000. 0. 0. 0. 0. 0.", "100. 0. 0. 50. 0. 0.", "500. 0. 0. 0. 0. 0.", "800. 0. 0. 0. 0. 0."}) +
            Record("Retour", "0. 20."));
}

const std::string kCircumferential = Seam("CIRC", "TUBE", "PLAQUE", "*CIRCONFERENTIEL\n") +
                                     Seam("CIRC2", "PLAQUE", "TUBE", "*CIRCONFERENTIEL\n") + Shock("H_CIRC", "CIRC") +
                                     Shock("H_CIRC2", "CIRC2");

// A mechanical cycle of 1000 MPa on plates whose Ke slope is asked for, one with no
// linearised stresses at all, a constant history, a seam without admissible external pressure
// under vacuum, and stresses that leave the accepted range once intensified.
std::string Mechanical(const std::string& name, const std::string& seam, const std::string& linearised)
{
    return History(
        name, seam,
        Record("Repos", "0. 20.") +
            Record("Charge", "2. 20.", {"1000. 0. 0. 0. 0. 0.", "0. 0. 0. 0. 0. 0.", linearised, "0. 0. 0. 0. 0. 0."}) +
            Record("Fin", "0. 20."));
}

const std::string kOthers =
    Seam("HR", "PL1100", "PL1200", "*CIRCONFERENTIEL\n") + Seam("AA", "PL1200", "PL1200", "*CIRCONFERENTIEL\n") +
    Mechanical("H_HR", "HR", "1000. 0. 0. 0. 0. 0.") + Mechanical("H_AA", "AA", "1000. 0. 0. 0. 0. 0.") +
    Mechanical("H_NOLIN", "CIRC", "0. 0. 0. 0. 0. 0.") +
    History("H_CONST", "JONCTION",
            Record("a", "1. 20.", Junction("1")) + Record("b", "1. 20.", Junction("1")) +
                Record("c", "1. 20.", Junction("1"))) +
    Seam("SL0", "VIDE", "VIDE",
         "*LONGITUDINAL\n*IMPERFECTION       ovalisation\n*DIAMETRE 1500. 1509. 1500.\n"
         "*PARAMETRE 1.5 0. 0. 0.\n*FIN_IMPERFECTION\n") +
    History("H_VIDE", "SL0", Record("a", "0. 20.") + Record("b", "-0.1 20.") + Record("c", "0. 20.")) +
    History("H_HORS", "JONCTION",
            Record("a", "0. 20.") +
                Record("b", "2. 20.",
                       {"19000. 0. 0. 0. 0. 0.", "19000. 0. 0. 0. 0. 0.", "0. 0. 0. 0. 0. 0.", "0. 0. 0. 0. 0. 0."}) +
                Record("c", "0. 20."));

const std::string kDeck =
    "/ cordons de soudure\n" + Component("VIROLE", "TOLE_CYLINDRE", "30. 6.3 0.5", "F355") +
    Component("CYL", "TOLE_CYLINDRE", "20. 6.3 0.3", "A220") + Component("SPH", "TOLE_SPHERE", "40. 6.3 0.2", "F355") +
    Component("TUBE", "TOLE_CYLINDRE", "12. 6.3 0.1", "A220") +
    Component("PLAQUE", "TOLE_CYLINDRE", "16. 6.3 0.1", "F355") +
    Component("PL1100", "TOLE_CYLINDRE", "16. 6.3 0.1", "F1100") +
    Component("PL1200", "TOLE_CYLINDRE", "16. 6.3 0.1", "A1200") +
    Component("VIDE", "TOLE_CYLINDRE", "30. 6.3 0.", "F355") + kLongitudinal + kJunction + kCircumferential + kOthers;

std::string Fixed3(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string Scientific(double value, int digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits, value);
    return text;
}

// A number in the stream's initial notation (six significant digits).
std::string General(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Pad(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Pad(std::int32_t value, std::size_t width)
{
    return Pad(std::to_string(value), width);
}

class WeldDamageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new std::string(MakeTempDirectory());
        WriteFile(*dir_ + "/contexte.txt", kContext);
        WriteFile(*dir_ + "/cordons.dat", kDeck);
        CapturedErrors echo;
        library_ = new CPelnoFatigueContexte;
        ASSERT_EQ(library_->Read(*dir_ + "/contexte.txt"), 0);
        study_ = new CPelnoFatigue;
        ASSERT_EQ(study_->SetContext(*library_), 0);
        ASSERT_EQ(study_->SetInputFile(*dir_ + "/cordons.dat"), 0);
        ASSERT_EQ(study_->Read(), 0);
    }
    static void TearDownTestSuite()
    {
        delete study_;
        delete library_;
        delete dir_;
    }

    // Runs the procedure on a copy of the named history of the study, as a request does.
    static WeldDamageResult Run(const std::string& historyName, std::ostream* report = nullptr)
    {
        CPelnoFatigueHistorique history = study_->GetHistory(historyName);
        const CPelnoFatigueRainFlow rainflow;
        const CPelnoFatigueTresca tresca;
        WeldDamage procedure(kLog, *study_, history, rainflow, tresca);
        return procedure.Run(report);
    }

    static const double kDegrees;
    static std::string* dir_;
    static CPelnoFatigueContexte* library_;
    static CPelnoFatigue* study_;
};

const double WeldDamageTest::kDegrees = 57.29577950560105;
std::string* WeldDamageTest::dir_ = nullptr;
CPelnoFatigueContexte* WeldDamageTest::library_ = nullptr;
CPelnoFatigue* WeldDamageTest::study_ = nullptr;

// The critical plane of a history whose totals are proportional to diag(a, b, 0) with
// a > b >= 0: the shear of a plane of normal n is a change of length of the traction's in-plane
// component, largest (a/2 per unit of load) for n at 45 degrees between x and z. In loop order
// (Theta outer) the first such plane is Theta = 0, Phi = 45 degrees, where x' = (c, 0, s),
// y' = (0, 1, 0), z' = (-s, 0, c) with c = cos, s = sin of Phi: Sx'x' = c·c·Sxx,
// Sx'y' = 0 and Sx'z' = -(c·Sxx)·s, so that DSigmaEq = 2·|c·s·(Sxx(j) - Sxx(N0))|, within
// 1e-9 of the change of Sxx. With ranges this small the scores at Cr = 0.2 (N in the
// thousands) tell the planes near 45 degrees apart, no plane does better, and the welded
// search keeps the first of equal damages.
void ExpectFirstMaximumShearPlane(const CriticalPlaneSearch::Plane& plane)
{
    EXPECT_EQ(plane.theta, 0.0);
    EXPECT_NEAR(plane.phi * 57.29577950560105, 45.0, 1e-9);
}

}  // namespace

TEST_F(WeldDamageTest, LongitudinalSeamUnderInternalPressure)
{
    const WeldDamageResult r = Run("H_SL");
    ASSERT_EQ(r.end, WeldDamageResult::End::Complete);

    // A across a longitudinal seam (theta = 0, so cos 2·theta = 1; delta = 0 so no local
    // deviation term; tmin = tmax = 30):
    //   k = 1 / (1 + (1 - 0.3²)·p·(1500/30)³ / (2·201660)),  O = 1.5·(1509 - 1500)/30·k = 0.45·k,
    //   A⊥ = |O| + 1 + (3·1.5/30)·1^0.67 = 1.15 + 0.45·k;  A∥ = 1.
    // p = 0: k = 1, A⊥ = 1.6; p = 1: k = 1/1.2820340 = 0.7800104, A⊥ = 1.5010047;
    // p = 2: k = 1/1.5640682 = 0.6393583, A⊥ = 1.4377112. Pe = 0.5 (the shell's own).
    auto A = [](double p) { return 1.15 + 0.45 / (1.0 + 0.91 * p * 125000.0 / 403320.0); };
    EXPECT_NEAR(A(1.0), 1.5010047, 1e-7);
    EXPECT_NEAR(A(2.0), 1.4377112, 1e-7);
    EXPECT_EQ(r.externalPressure, 0.5);
    ASSERT_EQ(r.intensification.size(), 6u);
    const double pressures[] = {0, 2, 2, 1, 2, 0};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.intensification[i].instant, static_cast<std::int32_t>(i));
        EXPECT_EQ(r.intensification[i].pressure, pressures[i]);
        EXPECT_NEAR(r.intensification[i].Aperpendicular, A(pressures[i]), 1e-12) << i;
        EXPECT_EQ(r.intensification[i].Aparallel, 1.0);
    }
    // Sxx += (A⊥ - 1)·Sxxm in the total and linearised mechanical tensors; Syy += 0·Syym.
    // d2 = (A(2) - 1)·80 = 35.016899, d1 = (A(1) - 1)·40 = 20.040188.
    const double d2 = (A(2.0) - 1.0) * 80.0;
    const double d1 = (A(1.0) - 1.0) * 40.0;
    const double Sxx[] = {0, 100 + d2, 160 + d2, 60 + d1, 120 + d2, 0};
    const double Sxxlm[] = {0, 90 + d2, 90 + d2, 45 + d1, 100 + d2, 0};
    const double Syylm[] = {0, 20, 20, 10, 20, 0};
    for (std::size_t i = 0; i < 6; ++i) {
        const WeldIntensification& step = r.intensification[i];
        EXPECT_NEAR(step.intensifiedSij[0], Sxx[i], 1e-9) << i;
        EXPECT_NEAR(step.intensifiedSijLM[0], Sxxlm[i], 1e-9) << i;
        EXPECT_EQ(step.intensifiedSij[3], 0.0);
        EXPECT_EQ(step.intensifiedSijLM[3], Syylm[i]);
        for (std::size_t k : {1u, 2u, 4u, 5u}) EXPECT_EQ(step.intensifiedSij[k], step.Sij[k]);
    }

    // Uniaxial totals: the first maximum-shear plane, where DSigmaEq is the change of Sxx'.
    // From N0 = 0 the history 0, 135.02, 195.02, 80.04, 155.02, 0, 0 gives two rainflow
    // cycles: 80.04 -> 155.02 (Peak 3, Start 3, End 4, 74.98) and 0 -> 195.02 -> 0 (Peak 0,
    // its other extreme first met at record 2 both ways). N0 = 2 and N0 = 5 see the same
    // ranges and do not win (strictly greater only); N0 = 1, 3, 4 see smaller ones.
    ExpectFirstMaximumShearPlane(r.plane);
    EXPECT_EQ(r.plane.origin, 0);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(r.normal[i], Sxx[i] / 2.0, 1e-7);
        EXPECT_EQ(r.shearY[i], 0.0);
        EXPECT_NEAR(r.shearZ[i], -Sxx[i] / 2.0, 1e-7);
    }
    ASSERT_EQ(r.seriesInstants, (std::vector<std::int32_t> {0, 1, 2, 3, 4, 5, 0}));
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(r.seriesValues[i], Sxx[i], 1e-7);
    ASSERT_EQ(r.cycles.size(), 2u);
    const WeldCycle& a = r.cycles[0];
    const WeldCycle& b = r.cycles[1];
    EXPECT_EQ(a.cycle.Peak, 0);
    EXPECT_EQ(a.cycle.Start, 2);
    EXPECT_EQ(a.cycle.End, 2);
    EXPECT_EQ(b.cycle.Peak, 3);
    EXPECT_EQ(b.cycle.Start, 3);
    EXPECT_EQ(b.cycle.End, 4);

    // Cycle A (s = 2, p = 0, e = 2): DSigmaR = 195.016899; DSigmaRlm = Tresca of
    // diag(90 + d2, 20, 0) = 125.016899; DSigmaRlt = Tresca of diag(60, 0, 0) = 60;
    // Temp = 0.75·180 + 0.25·20 = 140 over records 0..2.
    // Cycle B (s = 3, p = 3, e = 4): DSigmaR = 120 + d2 - 60 - d1 = 74.976711; DSigmaRlm =
    // Tresca of meca(4) - meca(3) = diag(55 + d2 - d1, 10, 0) = 69.976711; DSigmaRlt = 10;
    // Temp = 0.75·100 + 0.25·20 = 80 over records 3..4. (Tresca's principal stresses come
    // from the trigonometric solution: within 1e-9 relative of the exact value.)
    EXPECT_NEAR(a.counted.DSigmaR, 160 + d2, 1e-7);
    EXPECT_NEAR(a.counted.DSigmaRlm, 90 + d2, 1e-6);
    EXPECT_NEAR(a.counted.DSigmaRlt, 60.0, 1e-6);
    EXPECT_EQ(a.counted.Temp, 140.0);
    EXPECT_NEAR(b.counted.DSigmaR, 60 + d2 - d1, 1e-7);
    EXPECT_NEAR(b.counted.DSigmaRlm, 55 + d2 - d1, 1e-6);
    EXPECT_NEAR(b.counted.DSigmaRlt, 10.0, 1e-6);
    EXPECT_EQ(b.counted.Temp, 80.0);

    // Rpt of F355: at 140, 323 + (275 - 323)·40/100 = 303.8; at 80, 355 + (323 - 355)·60/80 =
    // 331. Both ranges stay below 2·Rpt: no correction.
    EXPECT_NEAR(a.Rpt, 303.8, 1e-9);
    EXPECT_NEAR(b.Rpt, 331.0, 1e-9);
    for (const WeldCycle& c : r.cycles) {
        EXPECT_EQ(c.plasticity.Ke, 1.0);
        EXPECT_EQ(c.plasticity.Kv, 1.0);
        EXPECT_EQ(c.corrected.DSigmaR, c.counted.DSigmaR);
    }
    EXPECT_EQ(r.Dfinal, a.counted.DSigmaR);

    // e = 30: Ce = (25/30)^0.25 = 0.9554428. CtR (type 20) at 140: 1.03 - 0.021 - 0.0294 =
    // 0.9796; at 80: 1. N from FAT80 at DSigmaR / (Ce·CtR): A: x = 208.3621,
    // 1.024e12/x³ = 113199.27, N = 113199; B: x = 78.4733, N = 2119019 (2119019.10).
    // Total 1/113199 + 1/2119019 = 9.3059e-06.
    EXPECT_EQ(r.thickness, 30.0);
    EXPECT_NEAR(r.Ce, std::pow(25.0 / 30.0, 0.25), 1e-15);
    EXPECT_NEAR(a.CtR, 0.9796, 1e-12);
    EXPECT_EQ(b.CtR, 1.0);
    EXPECT_NEAR(a.Cr, r.Ce * 0.9796, 1e-12);
    EXPECT_EQ(b.Cr, r.Ce);
    EXPECT_EQ(a.N, Fat80(160 + d2, 160 + d2, r.Ce * 0.9796));
    EXPECT_EQ(b.N, Fat80(60 + d2 - d1, 160 + d2, r.Ce));
    EXPECT_EQ(a.N, 113199);
    EXPECT_EQ(b.N, 2119019);
    EXPECT_NEAR(r.total, 9.3059e-06, 1e-10);
    EXPECT_EQ(r.total, 1.0 / a.N + 1.0 / b.N);
}

TEST_F(WeldDamageTest, CylinderSphereJunction)
{
    const WeldDamageResult r = Run("H_JONCTION");
    ASSERT_EQ(r.end, WeldDamageResult::End::Complete);

    // Circumferential geometry (cylinder - sphere), e = 2, tmax = 40: A⊥ = 1 + 3·2/40 = 1.15,
    // A∥ = 1 + 2/(2·40) = 1.025 whatever the pressure. Pe = min(0.3, 0.2) = 0.2. Intensified:
    // Sxx = lambda·(200 + 0.15·150) = lambda·222.5, Syy = lambda·(100 + 0.025·75) = 101.875·lambda;
    // Sxxlm = lambda·202.5, Syylm = lambda·91.875.
    EXPECT_EQ(r.externalPressure, 0.2);
    ASSERT_EQ(r.intensification.size(), 5u);
    const double lambda[] = {0, 1, 0.4, 0.8, 0};
    for (std::size_t i = 0; i < 5; ++i) {
        const WeldIntensification& step = r.intensification[i];
        EXPECT_DOUBLE_EQ(step.Aperpendicular, 1.15);
        EXPECT_DOUBLE_EQ(step.Aparallel, 1.025);
        EXPECT_NEAR(step.intensifiedSij[0], 222.5 * lambda[i], 1e-9);
        EXPECT_NEAR(step.intensifiedSij[3], 101.875 * lambda[i], 1e-9);
        EXPECT_NEAR(step.intensifiedSijLM[0], 202.5 * lambda[i], 1e-9);
        EXPECT_NEAR(step.intensifiedSijLM[3], 91.875 * lambda[i], 1e-9);
    }

    // Proportional to diag(222.5, 101.875, 0): the first maximum-shear plane. From N0 = 0,
    // DSigmaEq = 0, 222.5, 89, 178, 0, 0: cycles 89 -> 178 (Peak 2, Start 2, End 3, range 89)
    // and 0 -> 222.5 -> 0 (Peak 0, Start = End = 1). N0 = 1 sees the same two ranges (ties
    // keep N0 = 0).
    ExpectFirstMaximumShearPlane(r.plane);
    EXPECT_EQ(r.plane.origin, 0);
    ASSERT_EQ(r.cycles.size(), 2u);
    const WeldCycle& a = r.cycles[0];
    const WeldCycle& b = r.cycles[1];
    EXPECT_EQ(a.cycle.Peak, 0);
    EXPECT_EQ(a.cycle.Start, 1);
    EXPECT_EQ(a.cycle.End, 1);
    EXPECT_EQ(b.cycle.Peak, 2);
    EXPECT_EQ(b.cycle.Start, 2);
    EXPECT_EQ(b.cycle.End, 3);
    // A: DSigmaRlm = Tresca diag(202.5, 91.875, 0) = 202.5, DSigmaRlt = Tresca diag(20, 20, 0)
    // = 20; B: 0.4 of each, 81 and 8. Temp = 150.
    EXPECT_NEAR(a.counted.DSigmaR, 222.5, 1e-7);
    EXPECT_NEAR(a.counted.DSigmaRlm, 202.5, 1e-6);
    EXPECT_NEAR(a.counted.DSigmaRlt, 20.0, 1e-6);
    EXPECT_NEAR(b.counted.DSigmaR, 89.0, 1e-7);
    EXPECT_NEAR(b.counted.DSigmaRlm, 81.0, 1e-6);
    EXPECT_NEAR(b.counted.DSigmaRlt, 8.0, 1e-6);
    EXPECT_EQ(a.counted.Temp, 150.0);
    EXPECT_EQ(b.counted.Temp, 150.0);

    // Rpt = the smaller of A220 at 150 (147 + (118 - 147)·0.5 = 132.5) and F355 (299): 132.5,
    // and 222.5 <= 265: no correction.
    EXPECT_NEAR(a.Rpt, 132.5, 1e-12);
    EXPECT_EQ(a.corrected.DSigmaR, a.counted.DSigmaR);
    EXPECT_EQ(r.Dfinal, a.counted.DSigmaR);
    // e = 40: Ce = (25/40)^0.25 = 0.8891397. A type-20 material on one side: CtR at 150 =
    // 1.03 - 1.5e-4·150 - 1.5e-6·150² = 0.97375 (the type-30 law would give 0.9785).
    // Cr = 0.8657998. A: x = 256.9878, 1.024e12/x³ = 60334.03, N = 60334; B: x = 102.7951,
    // N = 942719 (942719.22). Total 1/60334 + 1/942719 = 1.7635e-05.
    EXPECT_EQ(r.thickness, 40.0);
    EXPECT_NEAR(r.Ce, std::pow(25.0 / 40.0, 0.25), 1e-15);
    EXPECT_NEAR(a.CtR, 0.97375, 1e-12);
    EXPECT_NEAR(b.Cr, std::pow(0.625, 0.25) * 0.97375, 1e-12);
    EXPECT_EQ(a.N, Fat80(222.5, 222.5, a.Cr));
    EXPECT_EQ(b.N, Fat80(89.0, 222.5, b.Cr));
    EXPECT_EQ(a.N, 60334);
    EXPECT_EQ(b.N, 942719);
    EXPECT_NEAR(r.total, 1.7635e-05, 1e-9);
    EXPECT_EQ(r.total, 1.0 / a.N + 1.0 / b.N);
}

TEST_F(WeldDamageTest, ThermalAndMechanicalPlasticity)
{
    // Uniaxial 0 -> 1000 -> 0. On plane (Theta = 0, Phi) the one cycle is
    // R = 2·|cos·sin|·1000 = 1000·sin 2·Phi, scored at Cr = 0.2: N = trunc(1.024e12/(5·R)³)
    // is 9 up to Phi = 37.5 (R = 965.93, 9.09), 8 from Phi = 40 (R = 984.81, 8.58) to 45
    // (8.19), and 7 would need R > 1007.9. Equal damages 1/8 from Phi = 40 on: without
    // tie-break the first of them in loop order stays, Theta = 0, Phi = 40, N0 = 0 (origins 1
    // and 2 see the same single cycle). There DSigmaR = 984.807753 (Peak 0, Start = End = 1),
    // DSigmaRlm = 500 and DSigmaRlt = 800 (the linearised tensors are not projected),
    // Temp = 0.75·200 + 0.25·20 = 155.
    // Rpt = the smaller of A220 at 155 (147 - 29·0.55 = 131.05) and F355 (323 - 48·0.55 =
    // 296.6) = 131.05 < 984.8/2. F355 is of type 20: Ke slope from Rm = min(520, 510) = 510,
    // a = 0.4 + 10/3000; Ke = 1 + a·(500/262.1 - 1) = 1.3660931. Kv with nu of the FIRST
    // component's material: (1 - nu)/(0.5 + 2·(0.5 - nu)·131.05/800) = 1.2585707 (nu 0.28,
    // CIRC) or 1.2377879 (nu 0.3, CIRC2). Both parts: A = min(500, 984.81) = 500,
    // B = 484.81, DSigmaR' = Ke·A + Kv·B = 1293.2114 (CIRC) or 1283.1357 (CIRC2),
    // DSigmaRlm' = Ke·500 = 683.0465, DSigmaRlt' = Kv·800.
    // e = 16: Ce = 1; CtR = 1.03 - 1.5e-4·155 - 1.5e-6·155² = 0.9707125; N = FAT80 at
    // x = DSigmaR'/CtR = 1332.23 -> 433 (433.08), or 1321.85 -> 443 (443.36).
    struct Case {
        const char* history;
        double nu;
        double Kv;
        double DSigmaR;
        std::int32_t N;
    };
    const double R =
        2.0 * std::fabs(std::cos(CriticalPlaneSearch::Angles()[16]) * std::sin(CriticalPlaneSearch::Angles()[16])) *
        1000.0;
    EXPECT_NEAR(R, 984.807753, 1e-6);
    for (const Case& c :
         {Case {"H_CIRC", 0.28, 1.2585707, 1293.2114, 433}, Case {"H_CIRC2", 0.3, 1.2377879, 1283.1357, 443}}) {
        SCOPED_TRACE(c.history);
        const WeldDamageResult r = Run(c.history);
        ASSERT_EQ(r.end, WeldDamageResult::End::Complete);
        EXPECT_TRUE(r.intensification.empty());
        EXPECT_EQ(r.plane.theta, 0.0);
        EXPECT_NEAR(r.plane.phi * kDegrees, 40.0, 1e-9);
        EXPECT_EQ(r.plane.origin, 0);
        EXPECT_EQ(r.plane.damage, 1.0 / 8.0);
        ASSERT_EQ(r.cycles.size(), 1u);
        const WeldCycle& w = r.cycles[0];
        EXPECT_EQ(w.cycle.Peak, 0);
        EXPECT_EQ(w.cycle.Start, 1);
        EXPECT_EQ(w.cycle.End, 1);
        EXPECT_NEAR(w.counted.DSigmaR, R, 1e-9);
        EXPECT_NEAR(w.counted.DSigmaRlm, 500.0, 1e-6);
        EXPECT_NEAR(w.counted.DSigmaRlt, 800.0, 1e-6);
        EXPECT_EQ(w.counted.Temp, 155.0);
        const double Rpt = 147.0 + (118.0 - 147.0) * 55.0 / 100.0;
        EXPECT_NEAR(w.Rpt, Rpt, 1e-12);
        const double Ke = 1.0 + (0.4 + 10.0 / 3000.0) * (500.0 / (2.0 * Rpt) - 1.0);
        const double Kv = (1.0 - c.nu) / (0.5 + 2.0 * (0.5 - c.nu) * Rpt / 800.0);
        EXPECT_NEAR(Ke, 1.3660931, 1e-7);
        EXPECT_NEAR(Kv, c.Kv, 1e-7);
        EXPECT_NEAR(w.plasticity.Ke, Ke, 1e-8);
        EXPECT_NEAR(w.plasticity.Kv, Kv, 1e-8);
        EXPECT_NEAR(w.corrected.DSigmaR, Ke * 500.0 + Kv * (R - 500.0), 1e-5);
        EXPECT_NEAR(w.corrected.DSigmaR, c.DSigmaR, 1e-4);
        EXPECT_NEAR(w.corrected.DSigmaRlm, Ke * 500.0, 1e-5);
        EXPECT_NEAR(w.corrected.DSigmaRlt, Kv * 800.0, 1e-5);
        EXPECT_EQ(w.corrected.Temp, 155.0);
        EXPECT_EQ(r.Dfinal, w.corrected.DSigmaR);
        EXPECT_EQ(r.thickness, 16.0);
        EXPECT_EQ(r.Ce, 1.0);
        EXPECT_NEAR(w.CtR, 0.9707125, 1e-12);
        EXPECT_EQ(w.Cr, w.CtR);
        EXPECT_EQ(w.N, c.N);
        EXPECT_EQ(r.total, 1.0 / c.N);
    }
}

TEST_F(WeldDamageTest, KeSlopeOfTheWeld)
{
    // A uniaxial 1000 MPa cycle on 16 mm plates at 20 °C: as in ThermalAndMechanicalPlasticity
    // the critical plane is Theta = 0, Phi = 40, DSigmaR = 984.807753, and DSigmaRlm = 1000.
    // Rpt = min(300, 250) = 250: the correction applies, mechanical only. With a type-20
    // material on either side the Ke slope follows the type-20 rule, and Rm = min(1100, 1200)
    // > 1000 has none: 420. Two austenitic plates of Rm 1200 take a = 0.4:
    // Ke = 1 + 0.4·(1000/500 - 1) = 1.4, DSigmaR' = 1378.730854, DSigmaRlm' = 1400.
    std::ostringstream report;
    report.imbue(std::locale::classic());
    const Failure failure = FailureOf([&] { Run("H_HR", &report); });
    EXPECT_EQ(failure.code, 420);
    EXPECT_EQ(failure.message.rfind(kLogName + " : ", 0), 0u) << failure.message;
    // The failing cycle still shows its separator row and its values before the correction
    // (line 1, with Rpt), so the engineer sees which cycle failed: the report ends with them.
    // The origin is the loaded record 1: the cycle runs 1 -> 0 -> 1 through the zero records.
    const std::string tail = "|        |        |        |          |          |          |          |          |\n"
                             "|      1 |      0 |      1 |  984.808 | 1000.000 |    0.000 |   20.000 |  250.000 |\n";
    const std::string text = report.str();
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text.substr(text.size() - 300);

    const WeldDamageResult r = Run("H_AA");
    ASSERT_EQ(r.cycles.size(), 1u);
    EXPECT_NEAR(r.cycles[0].plasticity.Ke, 1.4, 1e-8);
    EXPECT_EQ(r.cycles[0].plasticity.Kv, 1.0);
    EXPECT_NEAR(r.cycles[0].corrected.DSigmaR, 1378.730854, 1e-5);
    EXPECT_NEAR(r.cycles[0].corrected.DSigmaRlm, 1400.0, 1e-5);
}

TEST_F(WeldDamageTest, Errors)
{
    struct Case {
        const char* history;
        int code;
        std::string log;
    };
    const Case cases[] = {
        // 1000 > 2·Rpt with neither a mechanical nor a thermal linearised range
        {"H_NOLIN", 440, kLogName},
        // vacuum on a longitudinal seam whose components admit no external pressure
        {"H_VIDE", 440, "<CPelnoFatigueImperfection::GetA>"},
        // 19000 + 0.15·19000 = 21850 leaves [-20000, 20000] once intensified
        {"H_HORS", 190, "<CPelnoFatigueReleve::SetStresses>"},
    };
    for (const Case& c : cases) {
        const Failure failure = FailureOf([&] { Run(c.history); });
        EXPECT_EQ(failure.code, c.code) << c.history;
        EXPECT_EQ(failure.message.rfind(c.log + " : ", 0), 0u) << failure.message;
    }

    // Fewer than 3 records (the history reader refuses them, so built directly): 220.
    const CPelnoFatigueHistorique full = study_->GetHistory("H_JONCTION");
    CPelnoFatigueHistorique::RecordTable two;
    for (const auto& entry : full.GetRecords()) {
        if (entry.first > 1) break;
        two.emplace(entry.first,
                    CPelnoFatigueHistorique::Entry(entry.second.GetKind(),
                                                   std::make_unique<CPelnoFatigueReleve>(entry.second.GetRecord())));
    }
    CPelnoFatigueHistorique shortHistory;
    shortHistory.SetDefinition(study_->GetUWZones(), study_->GetWelds(), "COURT", "JONCTION",
                               CPelnoFatigueHistorique::kWeldType, two);
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueTresca tresca;
    std::ostringstream report;
    const Failure tooShort = FailureOf([&] { WeldDamage(kLog, *study_, shortHistory, rainflow, tresca).Run(&report); });
    EXPECT_EQ(tooShort.code, 220);
    EXPECT_EQ(tooShort.message.rfind(kLogName + " : ", 0), 0u);
    EXPECT_EQ(report.str(), "");

    // A cycle instant that is not a record instant: 210.
    const Failure missing = FailureOf([] { CriticalPlaneDamage::IndexOf({0, 1, 2}, 5, kLog); });
    EXPECT_EQ(missing.code, 210);
    EXPECT_EQ(missing.message, kLogName + " : Internal error");
    EXPECT_EQ(CriticalPlaneDamage::IndexOf({4, 7, 7}, 7, kLog), 1u);
}

TEST_F(WeldDamageTest, MaterialOfAnotherType)
{
    // A material of no known type can only come from a library filled by hand: 430 once the
    // lookups are done, before anything is written.
    CPelnoFatigueContexte library(*library_);
    library.AddMaterial(CPelnoFatigueMateriau());  // type 10, named " "
    const std::string deck = Component("P", "TOLE_CYLINDRE", "16. 6.3 0.1", "F355") +
                             "*COMPOSANT          Q\n*TYPE TOLE_CYLINDRE\n*PARAMETRE 16. 6.3 0.1\n"
                             "*COMPOSANT_MATERIAU  \n*FIN_COMPOSANT\n" +
                             Seam("S", "P", "Q", "*CIRCONFERENTIEL\n") +
                             History("H", "S", Record("a", "0. 20.") + Record("b", "0. 20.") + Record("c", "0. 20."));
    WriteFile(*dir_ + "/inconnu.dat", deck);
    CPelnoFatigue study;
    CapturedErrors echo;
    ASSERT_EQ(study.SetContext(library), 0);
    ASSERT_EQ(study.SetInputFile(*dir_ + "/inconnu.dat"), 0);
    ASSERT_EQ(study.Read(), 0);
    CPelnoFatigueHistorique history = study.GetHistory("H");
    const CPelnoFatigueRainFlow rainflow;
    const CPelnoFatigueTresca tresca;
    std::ostringstream report;
    const Failure failure = FailureOf([&] { WeldDamage(kLog, study, history, rainflow, tresca).Run(&report); });
    EXPECT_EQ(failure.code, 430);
    EXPECT_EQ(failure.message.rfind(kLogName + " : ", 0), 0u);
    EXPECT_EQ(report.str(), "");
}

TEST_F(WeldDamageTest, EachRequestIntensifiesItsOwnCopyOnce)
{
    // Two requests on the same history, computed one after the other: each copy holds
    // 200 + 0.15·150 = 222.5 once, the study keeps 200, and the results are the same.
    CPelnoFatigueClause first;
    CPelnoFatigueClause second;
    first.SetDefinition(*study_, *dir_ + "/", "un.txt", "H_JONCTION", CPelnoFatigueClause::kTresca,
                        CPelnoFatigueClause::kRainFlow);
    first.Damage();  // output mode 10: nothing written
    second.SetDefinition(*study_, *dir_ + "/", "deux.txt", "H_JONCTION", CPelnoFatigueClause::kTresca,
                         CPelnoFatigueClause::kRainFlow);
    second.Damage();
    EXPECT_NEAR(first.GetHistory()->GetRecord(1).GetSij()[0], 222.5, 1e-9);
    EXPECT_NEAR(second.GetHistory()->GetRecord(1).GetSij()[0], 222.5, 1e-9);
    EXPECT_EQ(study_->GetHistory("H_JONCTION").GetRecord(1).GetSij()[0], 200.0);
    EXPECT_EQ(ReadFile(*dir_ + "/un.txt"), "");

    const WeldDamageResult once = Run("H_JONCTION");
    const WeldDamageResult again = Run("H_JONCTION");
    EXPECT_EQ(once.total, again.total);
    EXPECT_EQ(once.intensification[1].intensifiedSij, again.intensification[1].intensifiedSij);
}

TEST_F(WeldDamageTest, ZeroDamageReport)
{
    // A constant history: no shear change on any plane, damage 0 on the first plane.
    std::ostringstream report;
    const WeldDamageResult r = Run("H_CONST", &report);
    EXPECT_EQ(r.end, WeldDamageResult::End::ZeroDamage);
    EXPECT_EQ(r.plane.theta, 0.0);
    EXPECT_EQ(r.plane.phi, 0.0);
    const std::string tail = "|  Dommage   |\n|          0 |          0 |          0 |  0.000e+00 |\n"
                             "\nLe taux d'endommagement sur le plan critique est nul !\n\n"
                             "Taux d'endommagement total pour l'historique étudié : 0\n" +
                             std::string(53, '*') + "\n\n";
    const std::string text = report.str();
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(WeldDamageTest, SeamWithoutImperfectionHasNoIntensification)
{
    // After the page break that closes the symbols, one line end and the search banner.
    std::ostringstream report;
    Run("H_CIRC", &report);
    const std::string text = report.str();
    EXPECT_EQ(text.find("Intensification"), std::string::npos);
    EXPECT_NE(text.find("C11.3.5.22\n\f\n" + std::string(48, '+') + "\n+ Recherche du plan critique"),
              std::string::npos);
    EXPECT_NE(text.find("Cordon de soudure sans imperfection de forme !"), std::string::npos);
}

// The whole report of the cylinder - sphere junction. The printouts of the objects are their
// own printers' (tested with each object), written here into fresh streams: the report stream
// still has its initial format when they are printed. Every other line is this report's, and
// every number is derived by hand as in CylinderSphereJunction.
TEST_F(WeldDamageTest, JunctionReportByteForByte)
{
    std::ostringstream report;
    const WeldDamageResult r = Run("H_JONCTION", &report);
    ASSERT_EQ(r.end, WeldDamageResult::End::Complete);

    auto print = [](const auto& object) {
        std::ostringstream out;
        out << object;
        return out.str();
    };
    auto border = [](char c, std::size_t n) { return std::string(n, c) + "\n"; };
    auto box = [&](char c, std::size_t n, std::initializer_list<const char*> titles) {
        std::string text = border(c, n);
        for (const char* title : titles) text += std::string(title) + "\n";
        return text + border(c, n);
    };
    const CPelnoFatigueContexte& context = study_->GetContext();
    const CPelnoFatigueCordon seam = study_->GetWeld("JONCTION");

    std::string e = "\n" + border('*', 87) +
                    "* Calcul du taux d'endommagement pour une zone soudée selon C11.3.9.3 et C11.3.9.2.3  *\n"
                    "* Le calcul est basé sur la recherche itérative du plan critique pour l'endommagement *\n" +
                    border('*', 87) + "\n";
    e += box('+', 56, {"+ Définition du premier composant lié à la zone soudée +"}) + "\n" +
         print(study_->GetComponent("CYL")) + "\n\n";
    e += box('+', 53, {"+ Caractéristiques du matériau du premier composant +"}) + "\n" +
         print(context.GetMaterial("A220")) + "\n\n";
    e += box('+', 55, {"+ Définition du second composant lié à la zone soudée +"}) + "\n" +
         print(study_->GetComponent("SPH")) + "\n\n";
    e += box('+', 52, {"+ Caractéristiques du matériau du second composant +"}) + "\n" +
         print(context.GetMaterial("F355")) + "\n\f\n";
    e += box('+', 32, {"+ Définition de la zone soudée +"}) + "\n" + print(seam) + "\n\n";
    e += box('+', 49, {"+ Classification de la zone soudée selon C11.A5 +"}) + "\n" +
         print(context.GetWeldDetail("BB80")) + "\n\n";
    e += box('+', 47, {"+ Définition de la courbe de fatigue utilisée +"}) + "\n" + print(context.GetClass("FAT80")) +
         "\n\f\n";
    e += box('*', 63, {"* Historique des contraintes qui sollicitent la zone analysée *"}) + "\n" +
         print(study_->GetHistory("H_JONCTION")) + "\n\f\n";
    e += box('+', 12, {"+ Symboles +"}) + "\n" +
         "A         : Coefficient global d'intensification de contraintes selon C11.A6\n"
         "DSigmaEq  : Variation équivalente des contraintes - cf. C11.3.9.2.3d2\n"
         "            égale à 2. fois la variation de longueur du vecteur cisaillement\n"
         "DSigmaR   : Taille du cycle de contraintes extrait de l'historique de DSigmaEq\n"
         "DSigmaRlm : Variation de la partie linéarisée des contraintes mécaniques durant le cycle\n"
         "DSigmaRlt : Variation de la partie linéarisée des contraintes thermiques durant le cycle\n"
         "Ce        : Coefficient de correction d'épaisseur selon PELNO Division 2 : 2015 C11.3.12.4\n"
         "CtR       : Coefficient de correction de température selon PELNO Division 2 : 2015 C11.3.12.4\n"
         "            Noté Ct dans le PELNO mais s'applique à la température moyenne de cycle t*\n"
         "            Le C11.3.12.4 renvoie vers le C11.1.3.3 qui donne les formules utilisées\n"
         "Cr        : Coefficient global de correction selon PELNO Division 2 : 2015 C11.3.12.4\n"
         "Ke        : Coefficient de correction de plasticité pour les contraintes d'origine mécanique\n"
         "            Selon PELNO Division 2 : 2015 C11.3.11.1\n"
         "Kv        : Coefficient de correction de plasticité pour les contraintes d'origine thermique\n"
         "            Selon PELNO Division 2 : 2015 C11.3.11.1\n"
         "            Prends en compte la variation du coefficient de Poisson entre élasticité et plasticité\n"
         "N         : Nombre de cycles admissibles donné par la courbe de fatigue - cf. C11.3.13\n"
         "N0        : Instant d'origine déterminant pour le paramètre d'endommagement - cf. C11.3.9.2.3\n"
         "            N0 est noté t0 dans le PELNO\n"
         "Phi       : Angle Phi du plan d'analyse - cf. Figure C11.3.9.2.3a\n"
         "Rpt       : Limite d'élasticité du matériau à la température du cycle\n"
         "Sx'x'     : Contrainte normale sur le plan d'analyse défini par Theta et Phi - cf. C11.3.9.2.3b1\n"
         "Sx'y'     : Composante de la contrainte de cisaillement sur le plan défini par Theta et Phi\n"
         "Sx'z'     : Composante de la contrainte de cisaillement sur le plan défini par Theta et Phi\n"
         "            Pour Sx'y' et Sx'z' voir C11.3.9.2.3b2 et b3\n"
         "Theta     : Angle Theta du plan d'analyse - cf. Figure C11.3.9.2.3a\n"
         "Temp      : Température ou température moyenne t* du cycle selon C11.3.5.22\n"
         "\f";

    // Intensification, numbers in the stream's initial notation (six significant digits).
    const char* names[] = {"Arrêt chaud", "Pleine charge", "Charge réduite", "Reprise", "Arrêt"};
    const double lambda[] = {0, 1, 0.4, 0.8, 0};
    const double pressure[] = {0, 2, 0.8, 1.6, 0};
    auto row = [&](double xx, double yy) {
        return "| " + Pad(General(xx), 10) + " |          0 |          0 | " + Pad(General(yy), 10) +
               " |          0 |          0 |\n";
    };
    const std::string totalHeader = "|    Sxx     |    Sxy     |    Sxz     |    Syy     |    Syz     |    Szz     |\n";
    const std::string mecaHeader = "|    Sxxlm   |    Sxylm   |    Sxzlm   |    Syylm   |    Syzlm   |    Szzlm   |\n";
    e += "\n" + box('+', 82, {"+ Intensification des contraintes pour prise en compte de imperfections de forme +"}) +
         "\n";
    for (std::size_t i = 0; i < 5; ++i) {
        const double l = lambda[i];
        e += "\nNom du relevé de contraintes                 : " + std::string(names[i]) +
             "\nPression associée au relevé                  : " + General(pressure[i]) +
             "\nPression extérieure maximale de l'enveloppe  : 0.2"
             "\nCoefficient A d'intensification selon C11.A6 : 1.15\n(direction perpendiculaire au cordon)"
             "\nCoefficient A d'intensification selon C11.A6 : 1.025\n(direction parallèle au cordon)"
             "\nValeurs initiales des contraintes relevées :\n" +
             totalHeader + row(200 * l, 100 * l) + mecaHeader + row(180 * l, 90 * l) +
             "Valeurs des contraintes après intensification selon C11.A6 :\n" + totalHeader +
             row(222.5 * l, 101.875 * l) + mecaHeader + row(202.5 * l, 91.875 * l);
    }
    e += "\f";

    // Search: a row for each plane that becomes the best. With Theta = 0 the plane Phi carries
    // DSigmaEq = 2·|c·s|·(change of Sxx), c·s growing up to 45 degrees: each Phi from 0 to 45
    // betters the last, later planes never do (see ExpectFirstMaximumShearPlane). On plane Phi
    // the two cycles are R1 = 2·|c·s|·222.5 and R2 = 2·|c·s|·(178 - 89), scored with FAT80 at
    // Cr = 0.2 with R1 the largest range.
    e += "\n" + box('+', 48, {"+ Recherche du plan critique selon C11.3.9.2.3 +"}) + "\n" +
         "Pour cette recherche un coefficient global de correction Cr très faible de 0,2 est utilisé,\n"
         "ainsi presque tous les cycles sont pris en compte (de très petits cycle sont comptés)\n"
         "Des cycles qui seront négligés dans le calcul final de l'endommagement sont donc pris en compte\n"
         "Le taux d'endommagement qui apparaît dans le tableau suivant n'est donc pas significatif\n"
         "Le tableau retranscrit la suite des itérations effectuées par le logiciel\n"
         "Un taux d'endommagement est écrit dès lors qu'il devient le plus élevé déjà rencontré !\n"
         "\n|    Theta   |    Phi     |    N0      |  Dommage   |\n";
    const std::vector<double>& angles = CriticalPlaneSearch::Angles();
    double best = -1.0;
    for (std::size_t k = 0; k <= 18; ++k) {
        const double cs = 2.0 * std::fabs(std::cos(angles[k]) * std::sin(angles[k]));
        const double R1 = cs * 222.5;
        const double R2 = cs * 89.0;
        double damage = 0.0;
        if (R1 > 0.0) damage = 1.0 / Fat80(R1, R1, 0.2) + 1.0 / Fat80(R2, R1, 0.2);
        ASSERT_GT(damage, best) << k;
        best = damage;
        const std::string degrees = k == 0 ? "0" : Fixed3(angles[k] * kDegrees);
        e += "| " + Pad(k == 0 ? "0" : "0.000", 10) + " | " + Pad(degrees, 10) + " |          0 | " +
             Pad(Scientific(damage, 3), 10) + " |\n";
    }
    EXPECT_NEAR(r.plane.damage, best, best * 1e-12);

    // Critical plane Theta = 0, Phi = 45: Sx'x' = lambda·222.5/2, Sx'y' = 0, Sx'z' = -lambda·222.5/2.
    e += "\n" +
         box('+', 66,
             {"+ Contraintes normale et de cisaillement sur le plan déterminant +",
              "+ Température associée à ces contraintes                         +"}) +
         "\nAngle Theta du plan critique              : 0.000\n"
         "Angle Phi du plan critique                : 45.000\n"
         "Instant d'origine déterminant sur ce plan : 0\n\n"
         "|    Temps   |    Sx'x'   |    Sx'y'   |    Sx'z'   |   Temp.    |\n";
    // (+ 0.0 turns -0 into 0: the records at rest show "0.000".)
    for (std::size_t i = 0; i < 5; ++i) {
        e += "| " + Pad(static_cast<std::int32_t>(i), 10) + " | " + Pad(Fixed3(lambda[i] * 111.25), 10) +
             " |      0.000 | " + Pad(Fixed3(-lambda[i] * 111.25 + 0.0), 10) + " |    150.000 |\n";
    }
    e += "\n" + box('+', 62, {"+ Variation équivalente des contraintes sur le plan critique +"}) +
         "\n|    Temps   |  DSigmaEq  |\n";
    const double series[] = {0, 222.5, 89, 178, 0, 0};
    const std::int32_t seriesInstants[] = {0, 1, 2, 3, 4, 0};
    for (std::size_t k = 0; k < 6; ++k) {
        e += "| " + Pad(seriesInstants[k], 10) + " | " + Pad(Fixed3(series[k]), 10) + " |\n";
    }
    e += "\n" + box('+', 73, {"+ Taille des cycles de contraintes extraits de l'historique de DSigmaEq +"}) +
         "\nNombres des cycles extraits de l'historique : 2\n\n"
         "| Temps1 | Temps2 | Temps3 |   DSigmaR  |  DSigmaRlm |  DSigmaRlt |   Temp.    |\n"
         "| Début  | Pic    | Fin    |            |            |            |            |\n"
         "|      1 |      0 |      1 |    222.500 |    202.500 |     20.000 |    150.000 |\n"
         "|      2 |      2 |      3 |     89.000 |     81.000 |      8.000 |    150.000 |\n";

    e += "\n" + box('+', 29, {"+ Corrections de plasticité +"}) + "\n" +
         "Si (DSigmaR>2.*Rpt)\n"
         "     --> Les variations de contraintes géométriques DSigmaRlm, DSigmaRlt, DSigmaR doivent être amplifiées\n"
         "Quand il n'existe que des contraintes d'origine mécanique\n"
         "     Ke est le coefficient de correction de plasticité pour les contraintes d'origine mécanique\n"
         "     Ke est calculé à partir de DSigmaRlm selon PELNO Division 2 : 2015 C11.3.11.1.2\n"
         "     DSigmaRlm est multiplié par Ke\n"
         "     DSigmaR est multiplié par Ke\n"
         "Quand il n'existe que des contraintes thermiques venant de la répartition des températures dans "
         "l'épaisseur\n"
         "     Kv est le coefficient de correction de plasticité pour les contraintes d'origine thermique\n"
         "     Kv est calculé à partir de DSigmaRlt selon PELNO Division 2 : 2015 C11.3.11.1.2\n"
         "     Pour une justification détaillée de la formulation retenue voir RCC-M Criteria - Annexe 8 - A8-3.5\n"
         "     DSigmaRlt est multiplié par Kv\n"
         "     DSigmaR est multiplié par Kv\n"
         "Quand il existe des contraintes d'origine mécanique et des contraintes thermiques venant\n"
         "de la répartition des températures dans l'épaisseur\n"
         "     Le logiciel calcule Ke comme précédemment (--> Ke calculé à partir de DSigmaRlm)\n"
         "     Le logiciel calcule Kv comme précédemment (--> Kv calculé à partir de DSigmaRlt)\n"
         "     Le logiciel amplifie DSigmaR en utilisant une combinaison des coefficients Ke et Kv\n"
         "     La formulation utilisée est décrite en C11.3.11.1.2 : DSigmaR-->ke*A+kv*B\n"
         "     DSigmaRlm est multiplié par Ke\n"
         "     DSigmaRlt est multiplié par Kv\n"
         "\n"
         "Pour chaque cycle de contraintes extrait de l'historique de DSigmaEq le tableau suivant donne :\n"
         "     - La taille du cycle avant (ligne 1) et après (ligne 2) la correction de plasticité\n"
         "     - Les principaux paramètres utilisés pour effectuer la correction (lignes 1 et 2)\n"
         "\n"
         "| Temps1 | Temps2 | Temps3 | DSigmaR  | DSigmaRlm| DSigmaRlt|   Temp.  |   Rpt    |\n"
         "| Début  | Pic    | Fin    | DSigmaR  | DSigmaRlm| DSigmaRlt|     Ke   |   Kv     |\n"
         "|        |        |        |          |          |          |          |          |\n"
         "|      1 |      0 |      1 |  222.500 |  202.500 |   20.000 |  150.000 |  132.500 |\n"
         "|        |        |        |  222.500 |  202.500 |   20.000 |    1.000 |    1.000 |\n"
         "|        |        |        |          |          |          |          |          |\n"
         "|      2 |      2 |      3 |   89.000 |   81.000 |    8.000 |  150.000 |  132.500 |\n"
         "|        |        |        |   89.000 |   81.000 |    8.000 |    1.000 |    1.000 |\n";

    // Final damage: Ce = (25/40)^0.25 = 0.889, CtR = 0.97375 -> "0.974", Cr = 0.866.
    const double Cr = std::pow(25.0 / 40.0, 0.25) * 0.97375;
    const std::int32_t N1 = Fat80(222.5, 222.5, Cr);
    const std::int32_t N2 = Fat80(89.0, 222.5, Cr);
    e += "\n" + box('+', 40, {"+ Calcul final du taux d'endommagement +"}) + "\n" +
         "Les coefficients de corrections Ce, CtR qui doivent être appliqués sont calculés selon C11.3.12.4\n"
         "La recherche du nombre des cycles admissibles N est faite selon C11.3.12\n"
         "Le cumul des taux d'endommagement est effectué selon C11.3.12\n"
         "\n"
         "Plus grande épaisseur des composants soudés : 40.000\n"
         "Coefficient de correction d'épaisseur Ce    : 0.889\n"
         "\n"
         "Plus grand cycle du spectre de calcul (MPa) : 222.500\n"
         "\n"
         "| Temps1 | Temps2 | Temps3 |  DSigmaR  |   Temp.  |   CtR   |   Cr    |     N      |  Dommage   |\n"
         "| Début  | Pic    | Fin    |           |          |         |         |            |            |\n"
         "|      1 |      0 |      1 |   222.500 |  150.000 |   0.974 |   0.866 | " +
         Pad(N1, 10) + " | " + Pad(Scientific(1.0 / N1, 3), 10) +
         " |\n"
         "|      2 |      2 |      3 |    89.000 |  150.000 |   0.974 |   0.866 | " +
         Pad(N2, 10) + " | " + Pad(Scientific(1.0 / N2, 3), 10) + " |\n";
    e += "\n\n\nTaux d'endommagement total pour l'historique de contraintes : " +
         Pad(Scientific(1.0 / N1 + 1.0 / N2, 4), 10) + "\n" + border('*', 61) + "\f";

    const std::string text = report.str();
    EXPECT_EQ(text, e);
    // On a mismatch, the first differing line.
    if (text != e) {
        std::size_t k = 0;
        while (k < text.size() && k < e.size() && text[k] == e[k]) ++k;
        const std::size_t from = e.rfind('\n', k) == std::string::npos ? 0 : e.rfind('\n', k) + 1;
        ADD_FAILURE() << "expected: " << e.substr(from, 120) << "\nwritten:  " << text.substr(from, 120);
    }
}

namespace {

std::string Request(const std::string& history, const std::string& file)
{
    return "*DOMMAGE\n*POINT_HISTORIQUE   " + history + "\n*FICHIER_SORTIE     " + file + "\n*RAINFLOW\n*FIN_DOMMAGE\n";
}

// The real program on the library and the deck above followed by requests, in the classic
// locale.
ProgramResult RunDeck(const std::string& dir, const std::string& requests)
{
    WriteFile(dir + "/contexte.txt", kContext);
    WriteFile(dir + "/cordons.dat", kDeck + requests);
    return RunProgram({"-d", dir + "/cordons.dat", "-c", dir + "/contexte.txt", "-o", dir + "/"}, "", {"LC_ALL=C"});
}

}  // namespace

TEST(WeldDamageRun, TwoRequestsOnOneHistoryWriteTheSameReport)
{
    // Each request intensifies its own copy of the history once: the second report, appended
    // to the first in the same file, and a third in its own file are the first one again.
    const std::string dir = MakeTempDirectory();
    const ProgramResult result =
        RunDeck(dir, Request("H_JONCTION", "jonction.txt") + Request("H_JONCTION", "jonction.txt") +
                         Request("H_JONCTION", "encore.txt"));
    ASSERT_EQ(result.status, 0) << result.errorOutput;
    const std::string once = ReadFile(dir + "/encore.txt");
    ASSERT_NE(once.find("|      222.5 |          0 |          0 |    101.875 |          0 |          0 |\n"),
              std::string::npos);
    EXPECT_EQ(once.find("|        245 |"), std::string::npos);  // 200 intensified twice
    EXPECT_EQ(ReadFile(dir + "/jonction.txt"), once + once);
    EXPECT_NE(once.find("Taux d'endommagement total pour l'historique de contraintes : 1.7635e-05\n"),
              std::string::npos);
}

TEST(WeldDamageRun, AnErrorKeepsWhatTheReportHolds)
{
    // 19000 intensified by A = 1.15 leaves the accepted range on the second record: the run
    // ends with 190, the report keeps everything up to that record's initial values.
    const std::string dir = MakeTempDirectory();
    const ProgramResult result = RunDeck(dir, Request("H_HORS", "hors.txt") + Request("H_JONCTION", "apres.txt"));
    EXPECT_EQ(result.status, 190);
    EXPECT_NE(result.errorOutput.find("Code d'erreur : 190"), std::string::npos);
    const std::string zeros = "|          0 |          0 |          0 |          0 |          0 |          0 |\n";
    const std::string tail = "\nNom du relevé de contraintes                 : b\n"
                             "Pression associée au relevé                  : 2\n"
                             "Pression extérieure maximale de l'enveloppe  : 0.2\n"
                             "Coefficient A d'intensification selon C11.A6 : 1.15\n"
                             "(direction perpendiculaire au cordon)\n"
                             "Coefficient A d'intensification selon C11.A6 : 1.025\n"
                             "(direction parallèle au cordon)\n"
                             "Valeurs initiales des contraintes relevées :\n"
                             "|    Sxx     |    Sxy     |    Sxz     |    Syy     |    Syz     |    Szz     |\n"
                             "|      19000 |          0 |          0 |          0 |          0 |          0 |\n"
                             "|    Sxxlm   |    Sxylm   |    Sxzlm   |    Syylm   |    Syzlm   |    Szzlm   |\n" +
                             zeros;
    const std::string report = ReadFile(dir + "/hors.txt");
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
    EXPECT_EQ(ReadFile(dir + "/apres.txt"), "");
}

TEST(WeldDamageRun, ExampleTankSeams)
{
    // The longitudinal seam of the example tank, with its ovality, flat and offset, and the
    // shell / bottom junction: both reports complete, the first with its intensification.
    const std::string examples = std::string(PELNO_SOURCE_DIR) + "/examples";
    const std::string dir = MakeTempDirectory();
    const ProgramResult result = RunProgram(
        {"-d", examples + "/reservoir.dat", "-c", examples + "/contexte.txt", "-o", dir + "/"}, "", {"LC_ALL=C"});
    ASSERT_EQ(result.status, 0) << result.errorOutput;
    for (const char* name : {"dommage_SL_VIROLE_1.txt", "dommage_SC_FOND_INF.txt"}) {
        const std::string report = ReadFile(dir + "/" + name);
        EXPECT_NE(report.find("+ Intensification des contraintes pour prise en compte de imperfections de forme +"),
                  std::string::npos)
            << name;
        EXPECT_NE(report.find("Taux d'endommagement total pour l'historique de contraintes : "), std::string::npos)
            << name;
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(report.back(), '\f') << name;
    }
}
