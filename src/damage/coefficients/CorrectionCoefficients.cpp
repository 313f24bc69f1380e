/*
 * Computes the correction coefficients of one counted cycle. The plasticity correction rescales
 * the cycle's ranges in place; the notch and temperature factors are closed forms. The surface,
 * thickness and mean-stress coefficients depend on the permissible cycle count N, so each is
 * solved by SolveCoefficient, which alternates between the coefficient's law at the current N and
 * the S-N curve's N for that coefficient. The operations that can fail run inside Guarded with the
 * caller's log name, so their errors carry the name of the calling procedure.
 */
#include "damage/coefficients/CorrectionCoefficients.h"

#include <algorithm>
#include <cmath>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "damage/counting/StressTolerance.h"
#include "model/CPelnoFatigueMateriau.h"

namespace {

// Cycle count at and above which every law takes its flat, long-life form; N is also capped at
// this value in the solver.
constexpr std::int32_t kCycleCap = 2000000;

// Slope a of Ke (C11.3.11.1.2).
double KeSlope(const MethodLogName& log, std::int32_t materialType, double Rm)
{
    // Only the ferritic type has a slope that varies with Rm; every other type keeps 0.4.
    if (materialType != CPelnoFatigueMateriau::kFerriticType) {
        return 0.4;
    }
    if (Rm <= 500.0) {
        return 0.4;
    }
    if (Rm <= 800.0) {
        // Rises linearly from 0.4 at Rm 500 to 0.5 at Rm 800; for example, Rm 650 gives 0.4 +
        // 150/3000 = 0.45.
        return 0.4 + (Rm - 500.0) / 3000.0;
    }
    if (Rm <= 1000.0) {
        return 0.5;
    }
    log.Raise(ErrorCode::KeImpossible);
}

// Ke never drops below 1. For example, a = 0.45, Rpt = 200 and DSigmaRlm = 600 give 1 +
// 0.45·(600/400 − 1) = 1.225.
double Ke(const MethodLogName& log, std::int32_t materialType, double Rm, double Rpt, double DSigmaRlm)
{
    const double a = KeSlope(log, materialType, Rm);
    return std::max(1.0, 1.0 + a * (DSigmaRlm / (2.0 * Rpt) - 1.0));
}

// Kv is also floored at 1. For example, nu = 0.3, Rpt = 200 and DSigmaRlt = 500 give 0.7 / (0.5 +
// 0.4·200/500) = 0.7/0.66 ≈ 1.06.
double Kv(double nu, double Rpt, double DSigmaRlt)
{
    return std::max(1.0, (1.0 - nu) / (0.5 + 2.0 * (0.5 - nu) * Rpt / DSigmaRlt));
}

// The flat value above 2 000 000 cycles, the value raised to 0.1·ln N − 0.465 below.
double EnduranceLaw(double factor, std::int32_t n)
{
    if (n >= kCycleCap) {
        return factor;
    }
    // The exponent is close to 1 near the cap. A smaller N gives a smaller exponent, which pulls a
    // factor below 1 towards 1; for example, N = 10 000 gives an exponent of about 0.456.
    return std::pow(factor, 0.1 * std::log(static_cast<double>(n)) - 0.465);
}

// Cm above 2 000 000 cycles: the four reference laws in the reduced mean stress, interpolated
// linearly in Rm.
double MeanStressEndurance(double Rm, double smr)
{
    const double c400 = smr < 100.0 ? 1.0 / (0.9979 + 0.00029 * smr) : 0.9875 - 1.25e-4 * smr;
    const double c600 = smr < 150.0 ? std::sqrt(0.9989 - 0.00127 * smr) : 0.93 - 2e-4 * smr;
    const double c800 = smr < 200.0 ? std::sqrt(1.0104 - 0.00147 * smr) : 0.9167 - 3.333e-4 * smr;
    const double c1000 = smr < 220.0 ? std::sqrt(0.9931 - 0.00159 * smr) : 0.8688 - 3.125e-4 * smr;
    // Between the reference strengths the value is a linear blend; for example, Rm 700 lies
    // halfway between c600 and c800. Below 400 the c400 law is used as is, and above 1000 the
    // c1000 law.
    if (Rm >= 1000.0) {
        return c1000;
    }
    if (Rm >= 800.0) {
        return c800 + (c1000 - c800) * (Rm - 800.0) / 200.0;
    }
    if (Rm >= 600.0) {
        return c600 + (c800 - c600) * (Rm - 600.0) / 200.0;
    }
    if (Rm >= 400.0) {
        return c400 + (c600 - c400) * (Rm - 400.0) / 200.0;
    }
    return c400;
}

}  // namespace

PlasticityFactors CorrectionCoefficients::PlasticityCorrection(const MethodLogName& log, ZoneKind zone,
                                                               std::int32_t materialType, double Rm, double nu,
                                                               double Rpt, CycleQuantities& cycle)
{
    return Guarded(log, [&] {
        PlasticityFactors factors;
        const bool welded = zone == ZoneKind::Welded;
        const double tested = welded ? cycle.DSigmaR : cycle.DSigmaRl;
        // The negated test also sends a NaN range to the no-correction path, where both factors
        // stay 1.
        if (!(tested > 2.0 * Rpt)) {
            return factors;
        }
        const bool mechanical = cycle.DSigmaRlm > kStressTolerance;
        const bool thermal = cycle.DSigmaRlt > kStressTolerance;
        if (!mechanical && !thermal) {
            log.Raise(ErrorCode::IncoherentStresses);
        }
        if (mechanical) {
            factors.Ke = Ke(log, materialType, Rm, Rpt, cycle.DSigmaRlm);
        }
        if (thermal) {
            factors.Kv = Kv(nu, Rpt, cycle.DSigmaRlt);
        }

        // With both parts present, Ke applies to the share of the range up to the mechanical range
        // and Kv to the rest. For example, an unwelded cycle with DSigmaRl 600, DSigmaRlm 400, Ke
        // 1.2 and Kv 1.05 gives 480 + 210 = 690, so DSigmaR and Sigmo are scaled by 690/600 =
        // 1.15.
        if (mechanical && thermal) {
            if (welded) {
                const double a = std::min(cycle.DSigmaRlm, cycle.DSigmaR);
                const double b = cycle.DSigmaR - a;
                cycle.DSigmaR = factors.Ke * a + factors.Kv * b;
            } else {
                const double a = std::min(cycle.DSigmaRlm, cycle.DSigmaRl);
                const double b = cycle.DSigmaRl - a;
                const double corrected = factors.Ke * a + factors.Kv * b;
                cycle.DSigmaR = cycle.DSigmaR * corrected / cycle.DSigmaRl;
                cycle.Sigmo = cycle.Sigmo * corrected / cycle.DSigmaRl;
                // DSigmaRl is overwritten only after the two ratios above have used its old value.
                cycle.DSigmaRl = corrected;
            }
            cycle.DSigmaRlm = factors.Ke * cycle.DSigmaRlm;
            cycle.DSigmaRlt = factors.Kv * cycle.DSigmaRlt;
            return factors;
        }

        // With a single part present, one factor scales every range; a welded cycle leaves
        // DSigmaRl and Sigmo untouched.
        const double k = mechanical ? factors.Ke : factors.Kv;
        if (mechanical) {
            cycle.DSigmaRlm = cycle.DSigmaRlm * k;
        } else {
            cycle.DSigmaRlt = cycle.DSigmaRlt * k;
        }
        cycle.DSigmaR = cycle.DSigmaR * k;
        if (!welded) {
            cycle.DSigmaRl = cycle.DSigmaRl * k;
            cycle.Sigmo = cycle.Sigmo * k;
        }
        return factors;
    });
}

NotchFactors CorrectionCoefficients::EffectiveNotchFactor(bool geometricStresses, double zoneKt, double DSigmaD,
                                                          const CycleQuantities& cycle) noexcept
{
    NotchFactors factors;
    bool notched = false;
    if (geometricStresses) {
        factors.Kt = std::max(zoneKt, 1.0);
        notched = factors.Kt * cycle.DSigmaRl > DSigmaD;
    } else {
        // Total stresses: Kt is the ratio of the total to the linearised range, 1 when the
        // linearised range is nil.
        factors.Kt = cycle.DSigmaRl <= kStressTolerance ? 1.0 : std::max(cycle.DSigmaR / cycle.DSigmaRl, 1.0);
        notched = cycle.DSigmaR > DSigmaD;
    }
    // For example, geometric stresses with Kt 2, DSigmaRl 300 and DSigmaD 200 are notched (600 >
    // 200), so Kf = 1 + 1.5/(1 + 0.5·3) = 1.6 and DSigmaF = 0.8·DSigmaR.
    if (notched) {
        factors.Kf =
            1.0 + 1.5 * (factors.Kt - 1.0) / (1.0 + 0.5 * std::max(1.0, factors.Kt * cycle.DSigmaRl / DSigmaD));
    } else {
        // Without a notch, Kf equals Kt, so DSigmaF is DSigmaR unchanged.
        factors.Kf = factors.Kt;
    }
    factors.DSigmaF = (factors.Kf / factors.Kt) * cycle.DSigmaR;
    return factors;
}

double CorrectionCoefficients::TemperatureCoefficient(std::int32_t materialType, double Temp) noexcept
{
    // Both laws equal 1 at 100 °C, so the coefficient is continuous there. At 200 °C the ferritic
    // law gives 0.94 and the other law gives 0.957.
    if (!(Temp > 100.0)) {
        return 1.0;
    }
    if (materialType == CPelnoFatigueMateriau::kFerriticType) {
        return 1.03 - 1.5e-4 * Temp - 1.5e-6 * (Temp * Temp);
    }
    return 1.043 - 4.3e-4 * Temp;
}

double CorrectionCoefficients::SurfaceCoefficient(const MethodLogName& log, double Rz, double Rm, std::int32_t N0,
                                                  double DSigmaF, double Dfinal, PermissibleCyclesRef curve)
{
    return Guarded(log, [&] {
        if (Rz < 6.0) {
            return 1.0;
        }
        const double fs =
            1.0 - 0.056 * std::pow(std::log(Rz), 0.64) * std::log(Rm) + 0.289 * std::pow(std::log(Rz), 0.53);
        return SolveCoefficient(
            log, [fs](std::int32_t n) { return EnduranceLaw(fs, n); }, N0, DSigmaF, Dfinal, curve);
    });
}

double CorrectionCoefficients::ThicknessCoefficient(const MethodLogName& log, double e, std::int32_t N0, double DSigmaF,
                                                    double Dfinal, PermissibleCyclesRef curve)
{
    return Guarded(log, [&] {
        double fe = 1.0;
        // Thicknesses above 150 keep the value at 150 (25/150 = 1/6), and thicknesses below 25
        // keep 1. For example, e = 50 gives 0.5^0.182.
        if (e > 150.0) {
            fe = std::pow(1.0 / 6.0, 0.182);
        } else if (e >= 25.0) {
            fe = std::pow(25.0 / e, 0.182);
        }
        return SolveCoefficient(
            log, [fe](std::int32_t n) { return EnduranceLaw(fe, n); }, N0, DSigmaF, Dfinal, curve);
    });
}

double CorrectionCoefficients::ThicknessCoefficient(double e) noexcept
{
    double ce = 1.0;
    if (e > 150.0) {
        ce = std::pow(1.0 / 6.0, 0.25);
    } else if (e > 25.0) {
        ce = std::pow(25.0 / e, 0.25);
    }
    // The cap at 1 only matters for e between 25 and 150 if a power of a ratio below 1 exceeds 1,
    // which it does not; thin walls therefore get exactly 1.
    return std::min(ce, 1.0);
}

double CorrectionCoefficients::MeanStressCoefficient(const MethodLogName& log, double Rm, double Rpt,
                                                     const CycleQuantities& cycle, double DSigmaF, std::int32_t N0,
                                                     double Dfinal, PermissibleCyclesRef curve,
                                                     std::optional<double>* reducedMeanStress)
{
    return Guarded(log, [&] {
        if (cycle.DSigmaRl > 2.0 * Rpt) {
            return 1.0;
        }
        // For example, Rm = 600 gives m = 0.11.
        const double m = 0.00035 * Rm - 0.1;
        double smr = cycle.Sigmo;
        if (std::fabs(cycle.SigmaEqM) > Rpt) {
            // When the peak equivalent stress exceeds the yield, the mean stress is reduced to Rpt
            // − DSigmaF/2, with the sign of Sigmo.
            smr = cycle.Sigmo > 0.0 ? Rpt - DSigmaF / 2.0 : DSigmaF / 2.0 - Rpt;
        }
        if (reducedMeanStress != nullptr) *reducedMeanStress = smr;
        const auto law = [&](std::int32_t n) -> double {
            if (n >= kCycleCap) {
                return MeanStressEndurance(Rm, smr);
            }
            // The two branches meet at the threshold. There, 2·smr/DSigmaF = 1/(1+m) and both
            // branches give 1/(1+m), so Cm is continuous in smr.
            const double threshold = DSigmaF / (2.0 * (1.0 + m));
            if (-Rpt <= smr && smr <= threshold) {
                return std::sqrt(1.0 - (m * (m + 2.0) / (m + 1.0)) * (2.0 * smr / DSigmaF));
            }
            if (threshold < smr && smr <= Rpt) {
                return (1.0 + m / 3.0) / (1.0 + m) - (m / 3.0) * (2.0 * smr / DSigmaF);
            }
            log.Raise(ErrorCode::InternalError);
        };
        return SolveCoefficient(log, law, N0, DSigmaF, Dfinal, curve);
    });
}

double CorrectionCoefficients::SolveCoefficient(const MethodLogName& log, CoefficientLaw law, std::int32_t N0,
                                                double DSigmaF, double Dfinal, PermissibleCyclesRef curve)
{
    return Guarded(log, [&] {
        double current = 1.0;
        // This starting value differs from 1 by more than the tolerance, so the loop always runs
        // at least once.
        double previous = 0.7142857142857143;
        std::int32_t n = std::min(N0, kCycleCap);
        std::int32_t count = 0;
        while (std::fabs(current - previous) > 0.0001) {
            previous = current;
            current = law(n);
            const std::int32_t next = std::min(curve(DSigmaF, Dfinal, current), kCycleCap);
            // The new N is weighted three to one towards the previous N, which damps oscillation
            // between the law and the curve. For example, 2 000 000 and a curve answer of 1 000
            // 000 give 1 750 000. The sum is computed in 64 bits.
            n = static_cast<std::int32_t>((3 * static_cast<std::int64_t>(n) + next) / 4);
            ++count;
            if (count > 2000) {
                log.Raise(ErrorCode::NoConvergence);
            }
        }
        return current;
    });
}
