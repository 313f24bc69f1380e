/*
 * Defines a fatigue curve for unwelded zones from its tensile strength Rm and derives its
 * endurance and cut-off limits. The curve is read from a card block or named after Rm. GetQuery
 * snapshots the derived values into a Query, which counts permissible cycles and fills arrays of
 * per-range damages, using AVX2 groups of four, then SSE2 pairs, then single ranges. The curve's
 * own PermissibleCycles builds a fresh Query on each call. DamageLine prepares the inputs that
 * CycleDamageLine::Build needs for the largest range.
 */
#include "model/CPelnoFatigueUWCourbe.h"

#include <cmath>
#include <cstdio>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ProcessorVectors.h"
#include "app/ReportText.h"
#include "app/UserLocale.h"
#include "deck/BlockReader.h"
#include "deck/CardReader.h"
#include "deck/CardValues.h"
#include "model/LocaleNumberText.h"
#include "model/PermissibleCyclesCount.h"

namespace {

// Rm must exceed 50 MPa; a NaN or an infinite Rm defines no curve either.
bool AcceptableRm(double rm)
{
    // The comparison already fails for NaN; the finiteness test additionally rejects positive
    // infinity.
    return rm > 50.0 && std::isfinite(rm);
}

}  // namespace

CPelnoFatigueUWCourbe::CPelnoFatigueUWCourbe(const CPelnoFatigueUWCourbe& source)
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::CPelnoFatigueUWCourbe(&SourceObject)");
    Guarded(log, [&] { CopyFrom(source); });
}

CPelnoFatigueUWCourbe& CPelnoFatigueUWCourbe::operator=(const CPelnoFatigueUWCourbe& source)
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::operator=");
    return Guarded(log, [&]() -> CPelnoFatigueUWCourbe& {
        if (this != &source) CopyFrom(source);
        return *this;
    });
}

void CPelnoFatigueUWCourbe::CopyFrom(const CPelnoFatigueUWCourbe& source)
{
    // Only these three members exist; every limit is derived again from rm_.
    defined_ = source.defined_;
    name_ = source.name_;
    rm_ = source.rm_;
}

void CPelnoFatigueUWCourbe::Read(std::istream& input, const std::string& header)
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::Read");
    Guarded(log, [&] {
        const std::string name = HeaderName(header);
        double rm = std::numeric_limits<double>::lowest();
        bool rmGiven = false;

        BlockReader block(input, log);
        for (;;) {
            const std::string& card = block.NextCard();
            if (IsCard(card, "*PARAMETRE")) {
                // Once receives the flag, and the end card requires it, so Rm is mandatory.
                block.Once(rmGiven);
                CardValues values(card);
                rm = values.Number(ErrorCode::BadCurve, log);
            } else if (IsCard(card, "*FIN_UWCOURBE")) {
                if (!rmGiven) log.Raise(ErrorCode::BadCurve);
                SetDefinition(name, rm);
                return;
            } else {
                block.Unknown();
            }
        }
    });
}

void CPelnoFatigueUWCourbe::SetDefinition(std::string name, double rm)
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::SetDefinition(Name,Rm)");
    Guarded(log, [&] {
        // The single-space name is the unset one and is rejected together with an unacceptable Rm.
        if (name == " " || !AcceptableRm(rm)) log.Raise(ErrorCode::BadCurve);
        name_ = std::move(name);
        rm_ = rm;
        defined_ = true;
    });
}

void CPelnoFatigueUWCourbe::SetDefinition(double rm)
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::SetDefinition(Rm)");
    Guarded(log, [&] {
        if (!AcceptableRm(rm)) log.Raise(ErrorCode::BadCurve);
        // The integer part of Rm in plain decimal digits, without grouping (Rm is finite, so
        // no conversion to an integer type is needed).
        char digits[400];
        // For example, Rm = 523.7 gives the name "523". The buffer is large enough for the roughly
        // 309 digits of the largest finite double.
        std::snprintf(digits, sizeof digits, "%.0f", std::trunc(rm));
        SetDefinition(std::string(digits), rm);
    });
}

double CPelnoFatigueUWCourbe::EnduranceLimit(double rm)
{
    // 46000 / sqrt(2000000) ≈ 32.5269, so the limit is 0.63 Rm + 21.0269. For Rm = 500 that gives
    // about 336.03 MPa. The first-slope count (46000 / (x - 0.63 Rm + 11.5))^2 equals 2000000 at
    // this limit.
    return 0.63 * rm + 46000.0 / std::pow(2000000.0, 0.5) - 11.5;
}

double CPelnoFatigueUWCourbe::GetDSigmaD() const
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::GetDSigmaD");
    return Guarded(log, [&]() -> double {
        if (!defined_) log.Raise(ErrorCode::BadCurve);
        return EnduranceLimit(rm_);
    });
}

double CPelnoFatigueUWCourbe::GetDSigmaC() const
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::GetDSigmaC");
    return Guarded(log, [&]() -> double {
        if (!defined_) log.Raise(ErrorCode::BadCurve);
        // 0.02^0.1 ≈ 0.6762, so for Rm = 500 the cut-off is about 227.2 MPa.
        return GetDSigmaD() * std::pow(0.02, 0.1);
    });
}

void CPelnoFatigueUWCourbe::GetDefinition(std::string& name, std::int32_t& nd, double& dSigmaD, std::int32_t& nc,
                                          double& dSigmaC, double& rm) const
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::GetDefinition");
    Guarded(log, [&] {
        if (!defined_) log.Raise(ErrorCode::BadCurve);
        name = name_;
        // The cycle counts are the class constants, not values stored per curve.
        nd = kEnduranceCycles;
        dSigmaD = GetDSigmaD();
        nc = kCutOffCycles;
        dSigmaC = GetDSigmaC();
        rm = rm_;
    });
}

CPelnoFatigueUWCourbe::Query CPelnoFatigueUWCourbe::GetQuery() const
{
    Query query;
    // Without a definition the other fields keep their defaults, and CycleDamages and DamageLine
    // test defined_ before using them.
    query.defined_ = defined_;
    if (defined_) {
        // The same values as GetDSigmaD and GetDSigmaC, and the same terms of Rm as the slopes.
        query.dSigmaD_ = EnduranceLimit(rm_);
        query.dSigmaC_ = query.dSigmaD_ * std::pow(0.02, 0.1);
        query.firstSlopeRm_ = 0.63 * rm_;
        // The same value as EnduranceLimit written out, and the numerator of the ratio that the
        // second slope counts.
        query.secondSlopeRm_ = query.firstSlopeRm_ + 21.0269;
    }
    return query;
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
#define PELNO_DAMAGES_AVX2 1
#endif

}  // namespace

void CPelnoFatigueUWCourbe::Query::CycleDamages(const double* ranges, std::size_t count, double dSigmaMax,
                                                double factor, double* inverses) const
{
    // k is where the next, narrower pass resumes. For count = 7 with AVX2, four ranges go through
    // FourDamages, two through SSE2 and one through the scalar loop.
    std::size_t k = 0;
    // Several ranges at a time, with the same operations as PermissibleCycles, each rounding
    // alike one or several at a time: the first slope for all, taken where x reaches the
    // endurance limit; elsewhere the unlimited life, or the second slope one range at a time.
    // A count of the first slope outside 1 .. 2147483647 (never met in practice) sends the
    // group through PermissibleCycles.
#if defined(PELNO_DAMAGES_AVX2)
    if (defined_ && ProcessorVectors::Avx2()) {
        k = FourDamages(ranges, count, dSigmaMax, factor, inverses);
    }
#endif
#if defined(__SSE2__)
    if (defined_) {
        const __m128d pairFactor = _mm_set1_pd(factor);
        const __m128d pairLimit = _mm_set1_pd(dSigmaD_);
        const __m128d pairCutOff = _mm_set1_pd(dSigmaC_);
        const __m128d pairRm = _mm_set1_pd(firstSlopeRm_);
        const __m128d pair11 = _mm_set1_pd(11.5);
        const __m128d pair46000 = _mm_set1_pd(46000.0);
        const __m128d pairOne = _mm_set1_pd(1.0);
        const __m128d pairMost = _mm_set1_pd(2147483647.0);
        const __m128d pairUnlimited = _mm_set1_pd(1.0 / static_cast<double>(kUnlimitedLife));
        // Decided once per call: the second slope applies only when the largest range, divided by
        // the factor, reaches the endurance limit.
        const bool secondSlope = dSigmaMax / factor >= dSigmaD_;
        for (; k + 2 <= count; k += 2) {
            const __m128d x = _mm_div_pd(_mm_loadu_pd(ranges + k), pairFactor);
            const __m128d first = _mm_cmpge_pd(x, pairLimit);
            const __m128d root = _mm_div_pd(pair46000, _mm_add_pd(_mm_sub_pd(x, pairRm), pair11));
            const __m128d quotient = _mm_mul_pd(root, root);
            // A first-slope count is taken in the vector only when it lies in 1 .. 2147483647, the
            // range of a 32-bit truncation.
            const __m128d counted = _mm_and_pd(_mm_cmpge_pd(quotient, pairOne), _mm_cmple_pd(quotient, pairMost));
            // If any first-slope lane falls outside that range, both lanes of the pair are
            // computed one at a time.
            if (_mm_movemask_pd(_mm_andnot_pd(counted, first)) != 0) {
                inverses[k] = 1.0 / static_cast<double>(PermissibleCycles(ranges[k], dSigmaMax, factor));
                inverses[k + 1] = 1.0 / static_cast<double>(PermissibleCycles(ranges[k + 1], dSigmaMax, factor));
                continue;
            }
            // Truncation toward zero gives the same integer as the scalar conversion before the
            // reciprocal is taken.
            const __m128d firstDamage = _mm_div_pd(pairOne, _mm_cvtepi32_pd(_mm_cvttpd_epi32(quotient)));
            __m128d otherDamage = pairUnlimited;
            if (secondSlope) {
                // Second-slope lanes lie below the endurance limit but above the cut-off; lanes at
                // or below the cut-off keep the unlimited-life damage.
                const int second = _mm_movemask_pd(_mm_andnot_pd(first, _mm_cmplt_pd(pairCutOff, x)));
                if (second != 0) {
                    double lanes[2];
                    double damage[2];
                    _mm_storeu_pd(lanes, x);
                    _mm_storeu_pd(damage, otherDamage);
                    for (int lane = 0; lane < 2; ++lane) {
                        if ((second >> lane) & 1) {
                            damage[lane] = 1.0 / static_cast<double>(SecondSlopeCount(secondSlopeRm_ / lanes[lane]));
                        }
                    }
                    otherDamage = _mm_loadu_pd(damage);
                }
            }
            // Bitwise select: first-slope lanes take firstDamage and the rest take otherDamage.
            // Unaligned stores mean inverses needs no alignment but must hold count values.
            _mm_storeu_pd(inverses + k, _mm_or_pd(_mm_and_pd(first, firstDamage), _mm_andnot_pd(first, otherDamage)));
        }
    }
#endif
    // Handles the tail, or every range when the curve is undefined or no vector path is compiled.
    for (; k < count; ++k) {
        inverses[k] = 1.0 / static_cast<double>(PermissibleCycles(ranges[k], dSigmaMax, factor));
    }
}

#if defined(PELNO_DAMAGES_AVX2)
// Compiled for AVX2 on its own and called only after the processor check in CycleDamages. It
// returns how many ranges it filled, always a multiple of four.
__attribute__((target("avx2"))) std::size_t CPelnoFatigueUWCourbe::Query::FourDamages(const double* ranges,
                                                                                      std::size_t count,
                                                                                      double dSigmaMax, double factor,
                                                                                      double* inverses) const
{
    const __m256d quadFactor = _mm256_set1_pd(factor);
    const __m256d quadLimit = _mm256_set1_pd(dSigmaD_);
    const __m256d quadCutOff = _mm256_set1_pd(dSigmaC_);
    const __m256d quadRm = _mm256_set1_pd(firstSlopeRm_);
    const __m256d quad11 = _mm256_set1_pd(11.5);
    const __m256d quad46000 = _mm256_set1_pd(46000.0);
    const __m256d quadOne = _mm256_set1_pd(1.0);
    const __m256d quadMost = _mm256_set1_pd(2147483647.0);
    const __m256d quadUnlimited = _mm256_set1_pd(1.0 / static_cast<double>(kUnlimitedLife));
    const bool secondSlope = dSigmaMax / factor >= dSigmaD_;
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        const __m256d x = _mm256_div_pd(_mm256_loadu_pd(ranges + k), quadFactor);
        const __m256d first = _mm256_cmp_pd(x, quadLimit, _CMP_GE_OQ);
        const __m256d root = _mm256_div_pd(quad46000, _mm256_add_pd(_mm256_sub_pd(x, quadRm), quad11));
        const __m256d quotient = _mm256_mul_pd(root, root);
        const __m256d counted =
            _mm256_and_pd(_mm256_cmp_pd(quotient, quadOne, _CMP_GE_OQ), _mm256_cmp_pd(quotient, quadMost, _CMP_LE_OQ));
        // One uncountable first-slope lane sends all four ranges of the group through
        // PermissibleCycles.
        if (_mm256_movemask_pd(_mm256_andnot_pd(counted, first)) != 0) {
            for (std::size_t j = k; j < k + 4; ++j) {
                inverses[j] = 1.0 / static_cast<double>(PermissibleCycles(ranges[j], dSigmaMax, factor));
            }
            continue;
        }
        const __m256d firstDamage = _mm256_div_pd(quadOne, _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(quotient)));
        __m256d otherDamage = quadUnlimited;
        if (secondSlope) {
            const int second = _mm256_movemask_pd(_mm256_andnot_pd(first, _mm256_cmp_pd(quadCutOff, x, _CMP_LT_OQ)));
            if (second != 0) {
                double lanes[4];
                double damage[4];
                _mm256_storeu_pd(lanes, x);
                _mm256_storeu_pd(damage, otherDamage);
                for (int lane = 0; lane < 4; ++lane) {
                    if ((second >> lane) & 1) {
                        damage[lane] = 1.0 / static_cast<double>(SecondSlopeCount(secondSlopeRm_ / lanes[lane]));
                    }
                }
                otherDamage = _mm256_loadu_pd(damage);
            }
        }
        _mm256_storeu_pd(inverses + k,
                         _mm256_or_pd(_mm256_and_pd(first, firstDamage), _mm256_andnot_pd(first, otherDamage)));
    }
    return k;
}
#endif

void CPelnoFatigueUWCourbe::Query::Undefined()
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::PermissibleCycles");
    log.Raise(ErrorCode::BadCurve);
}

std::int32_t CPelnoFatigueUWCourbe::PermissibleCycles(double dSigma, double dSigmaMax, double factor) const
{
    static const MethodLogName log("CPelnoFatigueUWCourbe::PermissibleCycles");
    // A fresh Query is built on every call; loops should take GetQuery once instead.
    return Guarded(log, [&]() -> std::int32_t { return GetQuery().PermissibleCycles(dSigma, dSigmaMax, factor); });
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueUWCourbe& curve)
{
    static const MethodLogName log("CPelnoFatigueUWCourbe std::ofstream operator<<");
    return Guarded(log, [&]() -> std::ostream& {
        // The two cycle numbers are written as floating values in the default format of the
        // user's locale (2e+06 and 1e+08).
        const std::locale locale = UserLocale();
        out << '\n';
        out << ToReportText("Nom de la courbe de fatigue pour zone sans soudure : ") << curve.GetName() << '\n';
        out << ToReportText("Résistance à la traction (MPa)                     : ") << curve.GetRm() << '\n';
        out << ToReportText("Nombre de cycles à la limite d'endurance           : ")
            << LocaleNumberText(static_cast<double>(CPelnoFatigueUWCourbe::kEnduranceCycles), locale) << '\n';
        // GetDSigmaD and GetDSigmaC raise BadCurve if the curve is undefined, so printing requires
        // a definition.
        out << ToReportText("Limite d'endurance (MPa)                           : ") << curve.GetDSigmaD() << '\n';
        out << ToReportText("Nombre de cycles à la limite de troncature         : ")
            << LocaleNumberText(static_cast<double>(CPelnoFatigueUWCourbe::kCutOffCycles), locale) << '\n';
        out << ToReportText("Limite de troncature (MPa)                         : ") << curve.GetDSigmaC() << '\n';
        out << '\n';
        return out;
    });
}

bool CPelnoFatigueUWCourbe::Query::DamageLine(double largest, double factor, CycleDamageLine& line) const
{
    // A false return means no line was built: the curve is undefined, or largest or factor is not
    // a positive finite number.
    if (!defined_ || !(factor > 0.0) || !std::isfinite(factor) || !(largest > 0.0) || !std::isfinite(largest)) {
        return false;
    }
    const std::int32_t count = PermissibleCycles(largest, largest, factor);
    // The second slope applies below the endurance limit exactly when largest / factor reaches
    // it; its quotient at the limit, 2000000 (K / DSigmaD)^10, computed within some 1e-14 and
    // taken lower by 1e-12. The rounding of the slopes' few operations stays far below the slack
    // of 1e-9 (CycleDamageLine).
    const bool secondEnd = largest / factor >= dSigmaD_;
    // Lowered slightly so that the computed end quotient does not exceed the true one.
    const double endQuotient = secondEnd ? 2000000.0 * std::pow(secondSlopeRm_ / dSigmaD_, 10.0) * (1.0 - 1e-12) : 0.0;
    // dSigmaD_ · factor is the range at which largest / factor reaches the endurance limit, in the
    // same units as largest.
    return CycleDamageLine::Build(largest, count, secondEnd, dSigmaD_ * factor, endQuotient, 1e-9, line);
}
