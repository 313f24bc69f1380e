/*
 * Defines a weld seam's shape imperfection from a card block and turns it into stress
 * intensification factors. Read collects the *DIAMETRE and *PARAMETRE cards and passes them to
 * SetDefinition. SetDefinition checks every value against its range and only then marks the
 * imperfection defined. GetA requires that defined state and picks a formula from the seam
 * geometry code. A longitudinal seam goes through LongitudinalA, which combines ovality, a local
 * deviation scaled by coefficients interpolated in a fixed table, and misalignment. The stream
 * operator prints the stored fields through the getters.
 */
#include "model/CPelnoFatigueImperfection.h"

#include <cmath>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ReportText.h"
#include "deck/BlockReader.h"
#include "deck/CardReader.h"
#include "deck/CardValues.h"

namespace {

// Shared message for every BadImperfection raise in this file, whether a number is missing, a card
// is missing, a value is out of range or the geometry code is unknown.
constexpr const char* kBadImperfectionFormat = "%s : Mauvaise définition d'une imperfection de forme selon C11.A6";

// True when low <= value <= high; a value that is not a number is never inside.
bool Within(double value, double low, double high)
{
    return value >= low && value <= high;
}

// Next number of a card, or a bad imperfection.
double NextNumber(CardValues& values, const MethodLogName& log)
{
    double value = 0.0;
    // On a missing or unreadable number the imperfection error is raised instead of returning the
    // 0.0 default.
    if (!values.NextNumber(value)) log.Raise(ErrorCode::BadImperfection, kBadImperfectionFormat);
    return value;
}

// Coefficients of the local-deviation term of C11.A6.9 at r = delta / D.
struct DeviationCoefficients {
    double c1, c2, c3, c4, d1, d2;
};

// Number of rows in the table; the interpolation relies on the rows being sorted by increasing r
// in column 0.
constexpr int kRowCount = 8;
// r, c1, c2, c3, c4, d1, d2
constexpr double kDeviationTable[kRowCount][7] = {
    {0.0001, 1.170675, -0.001431, 1.168925, 0.006444, -0.215014, -0.218133},
    {0.0002, 1.142395, -0.001936, 1.140040, 0.008949, -0.214384, -0.218788},
    {0.0005, 1.077960, -0.002659, 1.074659, 0.013663, -0.213140, -0.220079},
    {0.001, 1.002205, -0.003128, 0.998227, 0.018501, -0.211747, -0.221519},
    {0.002, 0.903369, -0.003387, 0.898987, 0.024551, -0.209793, -0.223527},
    {0.005, 0.756336, -0.003260, 0.752191, 0.034774, -0.205981, -0.227412},
    {0.01, 0.657244, -0.002848, 0.653691, 0.045174, -0.201805, -0.231622},
    {0.02, 0.585757, -0.002285, 0.582368, 0.059728, -0.196147, -0.237254},
};

// Drops column 0, which holds r, so the six remaining columns map in order onto c1 to d2.
DeviationCoefficients RowCoefficients(int row)
{
    const double* v = kDeviationTable[row];
    return {v[1], v[2], v[3], v[4], v[5], v[6]};
}

// Linear interpolation between neighbouring rows; the first row below its r, the last row
// from its r on. A value of r equal to a row's r takes that row exactly.
DeviationCoefficients InterpolatedCoefficients(double r)
{
    // Written as a negated comparison so that a NaN r, which fails every comparison, also takes
    // the first row.
    if (!(r >= kDeviationTable[0][0])) return RowCoefficients(0);
    if (r >= kDeviationTable[kRowCount - 1][0]) return RowCoefficients(kRowCount - 1);
    // Because r is below the last row's r at this point, the scan stops at the latest on the
    // second-last row, so row + 1 is always a valid index.
    int row = 0;
    while (!(r < kDeviationTable[row + 1][0])) ++row;
    const double* low = kDeviationTable[row];
    const double* high = kDeviationTable[row + 1];
    double c[6];
    for (int i = 0; i < 6; ++i) {
        // Each coefficient follows the same straight line. For example, r = 0.0015 lies halfway
        // between rows 0.001 and 0.002, so c1 = (1.002205 + 0.903369) / 2 = 0.952787.
        c[i] = low[i + 1] + (high[i + 1] - low[i + 1]) * (r - low[0]) / (high[0] - low[0]);
    }
    return {c[0], c[1], c[2], c[3], c[4], c[5]};
}

}  // namespace

CPelnoFatigueImperfection::CPelnoFatigueImperfection(const CPelnoFatigueImperfection& source)
{
    static const MethodLogName log("C...WeldMisalignment::C...WeldMisalignment(&SourceObject)");
    // The copy goes through the same guarded member copy as assignment.
    Guarded(log, [&] { CopyFrom(source); });
}

CPelnoFatigueImperfection& CPelnoFatigueImperfection::operator=(const CPelnoFatigueImperfection& source)
{
    static const MethodLogName log("CPelnoFatigueImperfection::operator=");
    Guarded(log, [&] {
        // Self-assignment is skipped, so a self-assignment changes nothing.
        if (this != &source) CopyFrom(source);
    });
    return *this;
}

// Copies all ten data members, including defined_, so a copy of an undefined imperfection stays
// undefined.
void CPelnoFatigueImperfection::CopyFrom(const CPelnoFatigueImperfection& source)
{
    name_ = source.name_;
    defined_ = source.defined_;
    type_ = source.type_;
    D_ = source.D_;
    Dmax_ = source.Dmax_;
    Dmin_ = source.Dmin_;
    e_ = source.e_;
    delta_ = source.delta_;
    theta_ = source.theta_;
    beta_ = source.beta_;
}

void CPelnoFatigueImperfection::Read(std::istream& input, const std::string& headerCardBuffer, std::int32_t type)
{
    static const MethodLogName log("CPelnoFatigueImperfection::Read");
    Guarded(log, [&] {
        const std::string name = HeaderName(headerCardBuffer);
        // Fields start at the lowest double, so any value that no card supplies fails the range
        // checks in SetDefinition.
        const double unset = std::numeric_limits<double>::lowest();
        double D = unset, Dmax = unset, Dmin = unset;
        double e = unset, theta = unset, beta = unset, delta = unset;
        bool diameterGiven = false;
        bool parameterGiven = false;
        BlockReader block(input, log);
        for (;;) {
            const std::string& card = block.NextCard();
            if (IsCard(card, "*DIAMETRE")) {
                // Once receives the flag; the end card later checks that flag to require this
                // card.
                block.Once(diameterGiven);
                CardValues values(card);
                D = NextNumber(values, log);
                Dmax = NextNumber(values, log);
                Dmin = NextNumber(values, log);
            } else if (IsCard(card, "*PARAMETRE")) {
                block.Once(parameterGiven);
                // The local deviation comes last, after the two angles.
                CardValues values(card);
                // Card order is e, theta, beta, delta, while SetDefinition takes delta before the
                // angles; the argument order on the call below reflects this.
                e = NextNumber(values, log);
                theta = NextNumber(values, log);
                beta = NextNumber(values, log);
                delta = NextNumber(values, log);
            } else if (IsCard(card, "*FIN_IMPERFECTION")) {
                // Both cards are mandatory: ending the block without either one raises the
                // imperfection error before anything is stored.
                if (!diameterGiven || !parameterGiven) {
                    log.Raise(ErrorCode::BadImperfection, kBadImperfectionFormat);
                }
                SetDefinition(name, type, D, Dmax, Dmin, e, delta, theta, beta);
                break;
            } else {
                block.Unknown();
            }
        }
    });
}

void CPelnoFatigueImperfection::SetDefinition(std::string name, std::int32_t type, double D, double Dmax, double Dmin,
                                              double e, double delta, double theta, double beta)
{
    static const MethodLogName log("CPelnoFatigueImperfection::SetDefinition");
    Guarded(log, [&] {
        // Cleared first so that, when validation raises, the object is not left marked defined.
        defined_ = false;
        // All checks use comparisons that fail for NaN. The out-of-roundness ratio allows a tiny
        // negative value. For example, D = 1000, Dmax = 1010 and Dmin = 990 give (1010 - 990) /
        // 1000 = 0.02, which is accepted; D below 1 is rejected.
        const bool valid = type != kUnknown && D >= 1.0 && Within(e, 0.0, 50.0) && Within(delta, 0.0, 100.0) &&
                           Within(theta, 0.0, 360.0) && Within(beta, -40.0, 40.0) &&
                           Within((Dmax - Dmin) / D, -0.00001, 0.2);
        if (!valid) log.Raise(ErrorCode::BadImperfection, kBadImperfectionFormat);
        name_ = std::move(name);
        type_ = type;
        D_ = D;
        Dmax_ = Dmax;
        Dmin_ = Dmin;
        e_ = e;
        delta_ = delta;
        theta_ = theta;
        beta_ = beta;
        defined_ = true;
    });
}

std::pair<double, double> CPelnoFatigueImperfection::GetA(double t1, double t2, double p, double Pe, double E,
                                                          double nu) const
{
    static const MethodLogName log("CPelnoFatigueImperfection::GetA");
    return Guarded(log, [&]() -> std::pair<double, double> {
        // The thicknesses may come in either order; the misalignment terms use the thicker one and
        // the shell terms use the thinner one.
        const double tmin = t1 < t2 ? t1 : t2;
        const double tmax = t1 < t2 ? t2 : t1;
        if (!defined_) log.Raise(ErrorCode::BadImperfection, kBadImperfectionFormat);
        switch (type_) {
        case kSphere:
            // Beta keeps its sign: the factor is not clamped.
            return {1.0 + 3.0 * e_ / tmax + beta_ * std::sqrt(D_ / (2.0 * tmin)) / 50.0, 1.0};
        case kCircumferential:
            // A circumferential seam has only misalignment terms. For e = 1 and tmax = 10 the
            // factors are 1.3 across the seam and 1.05 along it.
            return {1.0 + 3.0 * e_ / tmax, 1.0 + e_ / (2.0 * tmax)};
        case kLongitudinal:
            // Under external pressure the factors are built on Pe, which must be positive.
            if (p < 0.0 && !(Pe > 0.0)) log.Raise(ErrorCode::IncoherentStresses);
            return {LongitudinalA(tmin, tmax, p, Pe, E, nu), 1.0};
        default:
            log.Raise(ErrorCode::BadImperfection, kBadImperfectionFormat);
        }
    });
}

double CPelnoFatigueImperfection::LongitudinalA(double tmin, double tmax, double p, double Pe, double E,
                                                double nu) const
{
    // Cube of the diameter-to-thickness ratio; D = 1000 and tmin = 10 give 1e6.
    const double slenderness = std::pow(D_ / tmin, 3.0);
    // Pressure factor on the ovality (no factor 3 here, unlike rho below).
    double k = 0.0;
    if (p >= 0.0) {
        // Internal pressure (p = 0 included) reduces the ovality. For example, nu = 0.3, E =
        // 200000, p = 1 and a slenderness of 1e6 give 0.91e6 / 400000 = 2.275, so k = 1 / 3.275 ≈
        // 0.305.
        k = 1.0 / (1.0 + (1.0 - nu * nu) * p * slenderness / (2.0 * E));
    } else {
        // With p negative, -p / (3 Pe) is positive, so k also stays below 1 here; GetA has already
        // required Pe > 0 for this branch.
        k = 1.0 / (1.0 - p / (3.0 * Pe));
    }
    const double thetaRadians = theta_ * 3.141592654 / 180.0;
    // The cosine makes the seam position matter: theta = 45° cancels the ovality term, and theta =
    // 90° reverses its sign.
    const double ovality = std::cos(2.0 * thetaRadians) * 1.5 * (Dmax_ - Dmin_) / tmin * k;

    // r selects the coefficients; values outside the table's r range use the nearest end row.
    const double r = delta_ / D_;
    const DeviationCoefficients c = InterpolatedCoefficients(r);
    double Q = 0.0;
    if (p >= 0.0) {
        // Three times the term used for k; with the numbers above, rho = 6.825.
        const double rho = (1.0 - nu * nu) * 3.0 * p * slenderness / (2.0 * E);
        Q = (1.0 + c.c1 * rho + c.c2 * (rho * rho)) / (1.0 + c.c3 * rho + c.c4 * (rho * rho));
    } else {
        Q = (1.0 + c.d1 * p / Pe) / (1.0 + c.d2 * p / Pe);
    }
    // The square-root factor reduces the effect of a wide deviation; r = 0.01 gives 1 - 0.0628 =
    // 0.9372.
    const double deviation = (1.0 - 0.628 * std::sqrt(r)) * 6.0 * delta_ / tmin * Q;

    // Ovality and deviation may have opposite signs, so only the magnitude of their sum is added.
    // The misalignment term grows with the thickness ratio raised to 0.67.
    return std::fabs(ovality + deviation) + 1.0 + (3.0 * e_ / tmax) * std::pow(tmax / tmin, 0.67);
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueImperfection& imperfection)
{
    static const MethodLogName log("CPelnoFatigueImperfection std::ofstream operator<<");
    Guarded(log, [&] {
        static const char* const legend[4] = {
            "                                                         10-->inconnu",
            "                                                         20-->longi cylindre",
            "                                                         30-->circonf cylindre",
            "                                                         40-->sur sphère",
        };
        out << '\n';
        out << ToReportText("Nom de l'imperfection de forme                         : ") << imperfection.GetName()
            << '\n';
        out << ToReportText("Type de l'imperfection                                 : ") << imperfection.GetType()
            << '\n';
        // The legend of the geometry codes follows the printed type.
        for (const char* line : legend) out << ToReportText(line) << '\n';
        out << ToReportText("Diamètre moyen de l'enveloppe                          : ") << imperfection.GetD() << '\n';
        out << ToReportText("Diamètre maximal de l'enveloppe                        : ") << imperfection.GetDmax()
            << '\n';
        out << ToReportText("Diamètre minimal de l'enveloppe                        : ") << imperfection.GetDmin()
            << '\n';
        out << ToReportText("Décalage de fibre moyen selon C11.A6                   : ") << imperfection.GetE() << '\n';
        out << ToReportText("Ecart local de circularité selon C11.A6.9              : ") << imperfection.GetDelta()
            << '\n';
        out << ToReportText("Angle définissant la position du cordon selon C11.A6.7 : ") << imperfection.GetTheta()
            << '\n';
        out << ToReportText("Désalignement angulaire sur une sphère selon C11.A6.8  : ") << imperfection.GetBeta()
            << '\n';
        out << '\n';
    });
    return out;
}
