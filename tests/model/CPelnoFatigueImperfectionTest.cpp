/*
 * Exercises CPelnoFatigueImperfection in four ways: reading a card block, defining it directly
 * through SetDefinition, computing the stress factors returned by GetA, and printing it to a
 * stream. Read takes the name from a header line and the values from *DIAMETRE and *PARAMETRE
 * cards, stops after *FIN_IMPERFECTION and passes the values on to SetDefinition. SetDefinition
 * checks bounds and throws CExceptionPelnoFatigue with a code and a message. FailureOf turns each
 * throw into a Failure so that table-driven cases can compare codes and messages, and Make builds
 * an imperfection from a Shape whose defaults already pass every check.
 */
#include "model/CPelnoFatigueImperfection.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "app/CExceptionPelnoFatigue.h"

namespace {

// Result of FailureOf: code stays 0 and message stays empty when the action throws nothing, so a
// code of 0 means success in every table below.
struct Failure {
    std::int32_t code = 0;
    std::string message;
};

// Runs the action and catches only CExceptionPelnoFatigue; any other exception leaves this
// function and gtest reports it as a test failure.
Failure FailureOf(const std::function<void()>& action)
{
    Failure failure;
    try {
        action();
    } catch (const CExceptionPelnoFatigue& error) {
        failure.code = error.GetCode();
        // A null message is stored as an empty string, so the comparison never builds a
        // std::string from a null pointer.
        failure.message = error.GetMessage() != nullptr ? error.GetMessage() : "";
    }
    return failure;
}

// Splits on line feeds with std::getline, which yields no trailing empty element for text ending
// in "\n", so "a\n\n" gives {"a", ""}; Printout checks the final line feed separately for this
// reason.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

// Header handed to Read; the name expected back is "ovalisation ", with its trailing blank kept,
// so Read takes the rest of the header text as it stands.
const char* const kHeader = "*IMPERFECTION       ovalisation ";
// Common tail of the 160 messages checked here; each expected message puts the throwing method in
// angle brackets in front of it.
const std::string kBadImperfection = " : Mauvaise définition d'une imperfection de forme selon C11.A6";

// Values handed to the welded-zone computation.
constexpr double kE = 201660.0;
// In the LongitudinalSeam traces kE appears as 201660 in k and rho, and the 0.91 factor there
// equals 1 - kNu² with kNu = 0.3.
constexpr double kNu = 0.3;

// The default is a longitudinal seam with D = Dmax = Dmin = 1000 and zero misalignment, deviation
// and angles; it passes every bound and gives A = 1, so each case changes only the fields it
// tests.
struct Shape {
    std::int32_t type = CPelnoFatigueImperfection::kLongitudinal;
    double D = 1000, Dmax = 1000, Dmin = 1000, e = 0, delta = 0, theta = 0, beta = 0;
};

// Goes through SetDefinition, so a Shape out of bounds throws here and never reaches GetA.
CPelnoFatigueImperfection Make(const Shape& s, const std::string& name = "i")
{
    CPelnoFatigueImperfection imperfection;
    imperfection.SetDefinition(name, s.type, s.D, s.Dmax, s.Dmin, s.e, s.delta, s.theta, s.beta);
    return imperfection;
}

}  // namespace

// A default object is undefined, has type 10 (printed as "inconnu"), and holds
// std::numeric_limits<double>::lowest() as the placeholder for every number.
TEST(CPelnoFatigueImperfection, DefaultsMeanNoValueGiven)
{
    const CPelnoFatigueImperfection imperfection;
    EXPECT_FALSE(imperfection.IsDefined());
    EXPECT_EQ(imperfection.GetName(), " ");
    EXPECT_EQ(imperfection.GetType(), 10);
    EXPECT_EQ(imperfection.GetD(), -1.7976931348623157e308);
    EXPECT_EQ(imperfection.GetBeta(), -1.7976931348623157e308);
}

TEST(CPelnoFatigueImperfection, ReadsTheDeviationLastOnTheParameterCard)
{
    // Shows what Read skips: the line starting with '/' and the blank line; it also ignores the
    // word after the fourth *PARAMETRE value and accepts a tab as separator. *PARAMETRE gives e,
    // theta, beta and then delta, so the deviation comes last.
    std::istringstream input("/ diametres\n"
                             "\n"
                             "*PARAMETRE 1.5 45 -10 2 commentaire\n"
                             "*DIAMETRE\t1000 1010 990\n"
                             "*FIN_IMPERFECTION\n"
                             "*FIN_CORDON\n");
    CPelnoFatigueImperfection imperfection;
    // The geometry type comes from the caller, not from the block. Read must stop right after
    // *FIN_IMPERFECTION so that the enclosing reader still finds *FIN_CORDON as the next line.
    imperfection.Read(input, kHeader, CPelnoFatigueImperfection::kCircumferential);

    EXPECT_TRUE(imperfection.IsDefined());
    EXPECT_EQ(imperfection.GetName(), "ovalisation ");
    EXPECT_EQ(imperfection.GetType(), 30);
    EXPECT_EQ(imperfection.GetD(), 1000.0);
    EXPECT_EQ(imperfection.GetDmax(), 1010.0);
    EXPECT_EQ(imperfection.GetDmin(), 990.0);
    EXPECT_EQ(imperfection.GetE(), 1.5);
    EXPECT_EQ(imperfection.GetTheta(), 45.0);
    EXPECT_EQ(imperfection.GetBeta(), -10.0);
    EXPECT_EQ(imperfection.GetDelta(), 2.0);
    std::string next;
    std::getline(input, next);
    EXPECT_EQ(next, "*FIN_CORDON");

    // Copy construction and assignment must both carry the defined flag as well as every value.
    const CPelnoFatigueImperfection copy(imperfection);
    CPelnoFatigueImperfection assigned;
    assigned = imperfection;
    const CPelnoFatigueImperfection* const others[] = {&copy, &assigned};
    for (const CPelnoFatigueImperfection* other : others) {
        EXPECT_TRUE(other->IsDefined());
        EXPECT_EQ(other->GetName(), "ovalisation ");
        EXPECT_EQ(other->GetType(), 30);
        EXPECT_EQ(other->GetD(), 1000.0);
        EXPECT_EQ(other->GetDmax(), 1010.0);
        EXPECT_EQ(other->GetDmin(), 990.0);
        EXPECT_EQ(other->GetE(), 1.5);
        EXPECT_EQ(other->GetDelta(), 2.0);
        EXPECT_EQ(other->GetTheta(), 45.0);
        EXPECT_EQ(other->GetBeta(), -10.0);
    }
}

TEST(CPelnoFatigueImperfection, BlockErrors)
{
    struct Case {
        const char* what;
        std::string block;
        std::int32_t type;
        std::int32_t code;
        std::string message;
    };
    // Messages name the method that threw: parse and card faults come from Read, bound faults from
    // SetDefinition, which Read reaches with the values it gathered, as the "geometry unknown" row
    // shows.
    const std::string readLog = "<CPelnoFatigueImperfection::Read>";
    const std::string diameter = "*DIAMETRE 1000 1010 990\n";
    const std::string parameter = "*PARAMETRE 1 0 0 2\n";
    const std::string end = "*FIN_IMPERFECTION\n";
    const std::int32_t longi = CPelnoFatigueImperfection::kLongitudinal;
    // Expected codes: 160 for unreadable or missing numbers (a decimal comma, a word, three
    // values) and for values out of bounds; 30 for a card given twice; 40 for an unknown card or
    // the seam's end card; 50 when input ends before a complete *FIN_IMPERFECTION line, even if
    // only its line feed is absent. In the out-of-roundness row, (1201 - 1000) / 1000 = 0.201
    // exceeds 0.2.
    const std::vector<Case> cases = {
        {"no *DIAMETRE", parameter + end, longi, 160, readLog + kBadImperfection},
        {"no *PARAMETRE", diameter + end, longi, 160, readLog + kBadImperfection},
        {"second *DIAMETRE", diameter + parameter + diameter + end, longi, 30,
         readLog + " : Carte de données mal placée"},
        {"second *PARAMETRE", parameter + diameter + parameter + end, longi, 30, ""},
        {"unknown card", diameter + "*DIAMETER 1 2 3\n" + parameter + end, longi, 40,
         readLog + " : Carte de donnée inconnue"},
        {"end card of the seam", diameter + parameter + "*FIN_CORDON\n", longi, 40, ""},
        {"end of file", diameter + parameter, longi, 50, ""},
        {"end card without a final line feed", diameter + parameter + "*FIN_IMPERFECTION", longi, 50, ""},
        {"decimal comma", "*DIAMETRE 1000,5 1010 990\n" + parameter + end, longi, 160, readLog + kBadImperfection},
        {"two diameters", "*DIAMETRE 1000 1010\n" + parameter + end, longi, 160, ""},
        {"three parameters", diameter + "*PARAMETRE 1 0 0\n" + end, longi, 160, readLog + kBadImperfection},
        {"a word for a number", diameter + "*PARAMETRE 1 0 zero 2\n" + end, longi, 160, ""},
        {"geometry unknown", diameter + parameter + end, CPelnoFatigueImperfection::kUnknown, 160,
         "<CPelnoFatigueImperfection::SetDefinition>" + kBadImperfection},
        {"misalignment above 50", diameter + "*PARAMETRE 51 0 0 2\n" + end, longi, 160, ""},
        {"out-of-roundness above 0.2", "*DIAMETRE 1000 1201 1000\n" + parameter + end, longi, 160, ""},
    };
    // Each case gets a fresh stream and object, so state cannot carry over from one row to the
    // next.
    for (const Case& c : cases) {
        const Failure failure = FailureOf([&] {
            std::istringstream input(c.block);
            CPelnoFatigueImperfection imperfection;
            imperfection.Read(input, kHeader, c.type);
        });
        EXPECT_EQ(failure.code, c.code) << c.what;
        // An empty expected message means that only the code is checked for that row.
        if (!c.message.empty()) {
            EXPECT_EQ(failure.message, c.message) << c.what;
        }
    }
}

TEST(CPelnoFatigueImperfection, DefinitionBoundsAreInclusive)
{
    struct Case {
        const char* what;
        Shape shape;
        bool accepted;
    };
    // Generic lambda that applies one change to a default Shape, so each row differs from the
    // valid default in a single field.
    auto shape = [](auto change) {
        Shape s;
        change(s);
        return s;
    };
    // Each limit is accepted and the smallest step past it is refused: type 20, 30 or 40, D >= 1,
    // e in [0, 50], delta in [0, 100], theta in [0, 360], beta in [-40, 40], and out-of-roundness
    // in [-0.00001, 0.2].
    const Case cases[] = {
        {"longitudinal", shape([](Shape&) {}), true},
        {"circumferential", shape([](Shape& s) { s.type = 30; }), true},
        {"sphere", shape([](Shape& s) { s.type = 40; }), true},
        {"unknown geometry", shape([](Shape& s) { s.type = 10; }), false},
        {"D = 1", shape([](Shape& s) { s.D = s.Dmax = s.Dmin = 1.0; }), true},
        {"D below 1", shape([](Shape& s) { s.D = s.Dmax = s.Dmin = 0.999; }), false},
        {"e = 0", shape([](Shape& s) { s.e = 0; }), true},
        {"e = 50", shape([](Shape& s) { s.e = 50; }), true},
        {"e below 0", shape([](Shape& s) { s.e = -1e-9; }), false},
        {"e above 50", shape([](Shape& s) { s.e = 50.000001; }), false},
        {"delta = 100", shape([](Shape& s) { s.delta = 100; }), true},
        {"delta below 0", shape([](Shape& s) { s.delta = -1e-9; }), false},
        {"delta above 100", shape([](Shape& s) { s.delta = 100.000001; }), false},
        {"theta = 360", shape([](Shape& s) { s.theta = 360; }), true},
        {"theta below 0", shape([](Shape& s) { s.theta = -1e-9; }), false},
        {"theta above 360", shape([](Shape& s) { s.theta = 360.000001; }), false},
        {"beta = -40", shape([](Shape& s) { s.beta = -40; }), true},
        {"beta = 40", shape([](Shape& s) { s.beta = 40; }), true},
        {"beta below -40", shape([](Shape& s) { s.beta = -40.000001; }), false},
        {"beta above 40", shape([](Shape& s) { s.beta = 40.000001; }), false},
        // (1200 - 1000) / 1000 = 0.2
        {"out-of-roundness 0.2", shape([](Shape& s) { s.Dmax = 1200; }), true},
        {"out-of-roundness above 0.2", shape([](Shape& s) { s.Dmax = 1200.001; }), false},
        // (0 - 1) / 100000 = -0.00001: Dmax may lie slightly below Dmin
        {"out-of-roundness -0.00001", shape([](Shape& s) { s.D = 100000, s.Dmax = 0, s.Dmin = 1; }), true},
        {"out-of-roundness below -0.00001", shape([](Shape& s) { s.D = 100000, s.Dmax = 0, s.Dmin = 1.001; }), false},
    };
    for (const Case& c : cases) {
        const Failure failure = FailureOf([&] { Make(c.shape); });
        // Accepted shapes must throw nothing at all, so their code stays 0; every refusal must
        // carry code 160 with the SetDefinition message.
        EXPECT_EQ(failure.code, c.accepted ? 0 : 160) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(failure.message, "<CPelnoFatigueImperfection::SetDefinition>" + kBadImperfection);
        }
    }

    // The name is not checked.
    EXPECT_EQ(Make(Shape(), "").GetName(), "");
    EXPECT_EQ(Make(Shape(), " ").GetName(), " ");

    // A rejected definition leaves the imperfection undefined.
    CPelnoFatigueImperfection imperfection = Make(Shape());
    // With e = 51 the call fails, and the earlier valid definition is dropped rather than kept;
    // CPelnoFatigueMateriau behaves the other way and keeps its previous values.
    EXPECT_EQ(FailureOf([&] { imperfection.SetDefinition("i", 20, 1000, 1000, 1000, 51, 0, 0, 0); }).code, 160);
    EXPECT_FALSE(imperfection.IsDefined());
}

TEST(CPelnoFatigueImperfection, CircumferentialSeamAndSphere)
{
    // Circumferential: e = 1, t1 = 10, t2 = 20, the larger thickness is used:
    // A across = 1 + 3 x 1 / 20 = 1.15, A along = 1 + 1 / (2 x 20) = 1.025.
    Shape circumferential;
    circumferential.type = 30;
    circumferential.e = 1;
    // Swapping t1 and t2 gives the same result, so GetA uses the larger thickness whatever the
    // argument order.
    for (auto t : {std::pair<double, double> {10, 20}, {20, 10}}) {
        // p = 5 and Pe = 0.1 are passed, yet the expected values follow from e and the thickness
        // alone.
        const auto a = Make(circumferential).GetA(t.first, t.second, 5, 0.1, kE, kNu);
        EXPECT_DOUBLE_EQ(a.first, 1.15);
        EXPECT_DOUBLE_EQ(a.second, 1.025);
    }

    // Sphere: e = 0, beta = -10, D = 2000, t1 = t2 = 10:
    // A across = 1 - 10 x sqrt(2000 / 20) / 50 = 1 - 10 x 10 / 50 = -1 (not clamped).
    Shape sphere;
    sphere.type = 40;
    sphere.D = sphere.Dmax = sphere.Dmin = 2000;
    sphere.beta = -10;
    // A negative p with Pe = 0 raises no 440 error for a sphere; that check belongs to
    // longitudinal seams.
    const auto a = Make(sphere).GetA(10, 10, -1, 0, kE, kNu);
    EXPECT_DOUBLE_EQ(a.first, -1.0);
    // The second factor is exactly 1 for the sphere, unlike the 1.025 of the circumferential seam.
    EXPECT_EQ(a.second, 1.0);

    // Sphere with misalignment on unequal plates: 1 + 3 x 2 / 20 + 10 x sqrt(2000 / 20) / 50
    // = 1 + 0.3 + 2 = 3.3 (tmax for e, tmin under the root).
    sphere.e = 2;
    sphere.beta = 10;
    EXPECT_DOUBLE_EQ(Make(sphere).GetA(20, 10, 0, 0, kE, kNu).first, 3.3);
}

TEST(CPelnoFatigueImperfection, LongitudinalSeam)
{
    struct Case {
        const char* what;
        Shape shape;
        double t1, t2, p, Pe;
        double expected;
    };
    auto shape = [](auto change) {
        Shape s;
        change(s);
        return s;
    };
    // Across these rows, L takes r = delta / D through a table of rows. Between two rows it
    // interpolates linearly, at a row's own r it uses that row, and outside the table it uses the
    // first or last row. Q uses p / Pe under external pressure and rho under internal pressure.
    const Case cases[] = {
        // No imperfection: O = 0, L = 0, no misalignment: A = 1 whatever the pressure.
        {"no imperfection, p = 0", Shape(), 10, 10, 0, 0, 1.0},
        {"no imperfection, p = 50", Shape(), 10, 12, 50, 0, 1.0},
        {"no imperfection, external", Shape(), 10, 12, -1, 2, 1.0},
        // Ovality alone, p = 0 so k = 1: O = cos 0 x 1.5 x 10 / 10 = 1.5, A = 2.5.
        {"ovality at theta 0", shape([](Shape& s) { s.Dmax = 1010; }), 10, 20, 0, 0, 2.5},
        // theta = 90: cos 180 deg = -1, |O| is the same.
        {"ovality at theta 90", shape([](Shape& s) { s.Dmax = 1010, s.theta = 90; }), 10, 20, 0, 0, 2.5},
        // p = 1: k = 1 / (1 + 0.91 x 1 x 100^3 / (2 x 201660)) = 1 / (1 + 2.2562729) = 0.3070996,
        // A = 1 + 1.5 x 0.3070996 = 1.4606493.
        {"ovality under internal pressure", shape([](Shape& s) { s.Dmax = 1010; }), 10, 20, 1, 0, 1.460649346693875},
        // p = -1, Pe = 2: k = 1 / (1 + 1 / 6) = 6 / 7, A = 1 + 1.5 x 6 / 7 = 2.2857143.
        {"ovality under external pressure", shape([](Shape& s) { s.Dmax = 1010; }), 10, 20, -1, 2, 1.0 + 9.0 / 7.0},
        // Misalignment e = 1 on 10 and 20: 1 + (3 / 20) x 2^0.67 = 1 + 0.15 x 1.5910730
        // = 1.2386609.
        {"misalignment", shape([](Shape& s) { s.e = 1; }), 20, 10, 3, 0, 1.2386609451264756},
        // Local deviation, r = 1.5 / 1000 = 0.0015, halfway between the 0.001 and 0.002 rows:
        // d1 = (-0.211747 - 0.209793) / 2 = -0.21077, d2 = (-0.221519 - 0.223527) / 2
        // = -0.222523. p / Pe = -1: Q = 1.21077 / 1.222523 = 0.99038627.
        // L = (1 - 0.628 x sqrt 0.0015) x 6 x 1.5 / 10 x Q = 0.97567766 x 0.9 x Q = 0.86966799,
        // A = 1.86966799.
        {"r halfway, external pressure", shape([](Shape& s) { s.delta = 1.5; }), 10, 10, -1, 1, 1.8696679909952723},
        // Same r, p = 1: rho = 0.91 x 3 x 1 x 100^3 / (2 x 201660) = 6.7688188;
        // c1 = 0.952787, c2 = -0.0032575, c3 = 0.948607, c4 = 0.021526 (row averages):
        // Q = (1 + 6.4492 - 0.14925) / (1 + 6.42094 + 0.98627) = 0.86830227,
        // A = 1 + 0.97567766 x 0.9 x Q = 1.76246481.
        {"r halfway, internal pressure", shape([](Shape& s) { s.delta = 1.5; }), 10, 10, 1, 0, 1.7624648137737853},
        // r = 0.001 exactly takes its own row: Q = 1.211747 / 1.221519 = 0.99200012,
        // L = (1 - 0.628 x sqrt 0.001) x 6 x 1 / 10 x Q = 0.58337993, A = 1.58337993.
        {"r on a row", shape([](Shape& s) { s.delta = 1; }), 10, 10, -1, 1, 1.5833799346527095},
        // r = 0.00005 takes the first row (rho as above):
        // Q = (1 + 1.170675 rho - 0.001431 rho^2) / (1 + 1.168925 rho + 0.006444 rho^2)
        // = 0.96210011, L = (1 - 0.628 x sqrt 0.00005) x 0.03 x Q = 0.02873483.
        {"r below the table", shape([](Shape& s) { s.delta = 0.05; }), 10, 10, 1, 0, 1.0287348332891122},
        // r = 0.05 takes the last row: Q = (1 + 0.585757 rho - 0.002285 rho^2)
        // / (1 + 0.582368 rho + 0.059728 rho^2) = 0.63296139,
        // L = (1 - 0.628 x sqrt 0.05) x 30 x Q = 16.32233236.
        {"r above the table", shape([](Shape& s) { s.delta = 50; }), 10, 10, 1, 0, 17.32233235528795},
    };
    // Every longitudinal case must give a second factor of exactly 1; only the first is compared
    // with a tolerance.
    for (const Case& c : cases) {
        const auto a = Make(c.shape).GetA(c.t1, c.t2, c.p, c.Pe, kE, kNu);
        // A relative tolerance of 1e-12 times the expected value covers rounding in the root,
        // power and interpolation steps of the traced numbers.
        EXPECT_NEAR(a.first, c.expected, 1e-12 * c.expected) << c.what;
        EXPECT_EQ(a.second, 1.0) << c.what;
    }

    // theta = 45: cos 90 deg vanishes, up to the 3.141592654 value of pi.
    Shape oval;
    oval.Dmax = 1010;
    oval.theta = 45;
    EXPECT_NEAR(Make(oval).GetA(10, 10, 0, 0, kE, kNu).first, 1.0, 1e-9);
}

TEST(CPelnoFatigueImperfection, FactorsThatCannotBeComputed)
{
    const std::string getALog = "<CPelnoFatigueImperfection::GetA>";
    // Not defined.
    Failure failure = FailureOf([] { CPelnoFatigueImperfection().GetA(10, 10, 0, 1, kE, kNu); });
    // An undefined imperfection fails with 160 and the GetA message, not with a value built from
    // the placeholder numbers.
    EXPECT_EQ(failure.code, 160);
    EXPECT_EQ(failure.message, getALog + kBadImperfection);

    // Longitudinal seam under external pressure needs a positive admissible external pressure.
    const CPelnoFatigueImperfection longitudinal = Make(Shape());
    // Zero, a negative value and the lowest double (the placeholder of an unset value) are all
    // refused with 440 when p is negative on a longitudinal seam.
    for (double Pe : {0.0, -1.0, -1.7976931348623157e308}) {
        failure = FailureOf([&] { longitudinal.GetA(10, 10, -0.5, Pe, kE, kNu); });
        EXPECT_EQ(failure.code, 440) << Pe;
        EXPECT_EQ(failure.message, getALog + " : Les valeurs de contraintes fournies ne sont pas cohérentes");
    }
    // Pe is not used under internal pressure nor on the other geometries.
    EXPECT_EQ(longitudinal.GetA(10, 10, 0, 0, kE, kNu).first, 1.0);
    Shape circumferential;
    circumferential.type = 30;
    // The circumferential seam accepts p = -0.5 with Pe = 0 and still returns exactly 1 with no
    // misalignment.
    EXPECT_EQ(Make(circumferential).GetA(10, 10, -0.5, 0, kE, kNu).first, 1.0);
}

TEST(CPelnoFatigueImperfection, Printout)
{
    std::istringstream input("*DIAMETRE 1000 1010 990\n*PARAMETRE 1.5 45 -10 2\n*FIN_IMPERFECTION\n");
    CPelnoFatigueImperfection imperfection;
    // The sphere type given here is what the printout reports as 40.
    imperfection.Read(input, kHeader, CPelnoFatigueImperfection::kSphere);
    std::ostringstream out;
    // The stream's fixed, two-decimal format applies to the diameters and parameters, while the
    // type still prints as the integer 40.
    out << std::fixed << std::setprecision(2) << imperfection;
    // The output begins and ends with an empty line, and the legend lists all four type codes
    // whatever the actual type.
    const std::vector<std::string> expected = {
        "",
        "Nom de l'imperfection de forme                         : ovalisation ",
        "Type de l'imperfection                                 : 40",
        "                                                         10-->inconnu",
        "                                                         20-->longi cylindre",
        "                                                         30-->circonf cylindre",
        "                                                         40-->sur sphère",
        "Diamètre moyen de l'enveloppe                          : 1000.00",
        "Diamètre maximal de l'enveloppe                        : 1010.00",
        "Diamètre minimal de l'enveloppe                        : 990.00",
        "Décalage de fibre moyen selon C11.A6                   : 1.50",
        "Ecart local de circularité selon C11.A6.9              : 2.00",
        "Angle définissant la position du cordon selon C11.A6.7 : 45.00",
        "Désalignement angulaire sur une sphère selon C11.A6.8  : -10.00",
        "",
    };
    EXPECT_EQ(Lines(out.str()), expected);
    // Lines drops the last line feed, so its presence is checked here directly.
    EXPECT_EQ(out.str().back(), '\n');
}
