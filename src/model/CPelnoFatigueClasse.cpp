/*
 * Defines a fatigue class: the endurance and truncation points and the two slopes (m1, C1) and
 * (m2, C2) of N·DSigma^m = C. Read takes the block's two parameter cards, each once, and hands
 * them to SetDefinition. SetDefinition checks every value before it stores anything, then marks
 * the class defined. GetQuery copies the values the damage computation needs into a Query, whose
 * PermissibleCycles and DamageLine refuse an undefined class. operator<< writes the class into a
 * report.
 */
#include "model/CPelnoFatigueClasse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ReportText.h"
#include "app/UserLocale.h"
#include "deck/BlockReader.h"
#include "deck/CardReader.h"
#include "deck/CardValues.h"
#include "model/LocaleNumberText.h"
#include "model/PermissibleCyclesCount.h"

CPelnoFatigueClasse::CPelnoFatigueClasse(const CPelnoFatigueClasse& source)
{
    static const MethodLogName log("CPelnoFatigueClasse::CPelnoFatigueClasse(&SourceObject)");
    Guarded(log, [&] { CopyFrom(source); });
}

CPelnoFatigueClasse& CPelnoFatigueClasse::operator=(const CPelnoFatigueClasse& source)
{
    static const MethodLogName log("CPelnoFatigueClasse::operator=");
    return Guarded(log, [&]() -> CPelnoFatigueClasse& {
        if (this != &source) CopyFrom(source);
        return *this;
    });
}

// Every field is copied, including defined_, so a field added to the class must be added here as
// well.
void CPelnoFatigueClasse::CopyFrom(const CPelnoFatigueClasse& source)
{
    defined_ = source.defined_;
    name_ = source.name_;
    nd_ = source.nd_;
    dSigmaD_ = source.dSigmaD_;
    nc_ = source.nc_;
    dSigmaC_ = source.dSigmaC_;
    m1_ = source.m1_;
    c1_ = source.c1_;
    m2_ = source.m2_;
    c2_ = source.c2_;
}

void CPelnoFatigueClasse::Read(std::istream& input, const std::string& header)
{
    static const MethodLogName log("CPelnoFatigueClasse::Read");
    Guarded(log, [&] {
        const std::string name = HeaderName(header);
        // These are placeholders only; the given flags stop a block that lacks either card before
        // they reach SetDefinition.
        std::int32_t nd = -1;
        std::int32_t nc = -1;
        double dSigmaD = std::numeric_limits<double>::lowest();
        double dSigmaC = std::numeric_limits<double>::lowest();
        double m1 = std::numeric_limits<double>::lowest();
        double c1 = std::numeric_limits<double>::lowest();
        double m2 = std::numeric_limits<double>::lowest();
        double c2 = std::numeric_limits<double>::lowest();
        bool limitsGiven = false;
        bool slopesGiven = false;

        BlockReader block(input, log);
        for (;;) {
            const std::string& card = block.NextCard();
            if (IsCard(card, "*PARAMETRE")) {
                CardValues values(card);
                // "*PARAMETRES" also begins with "*PARAMETRE", so it is tested inside. Any other
                // card that begins with "*PARAMETRE" takes the limits branch.
                if (IsCard(card, "*PARAMETRES")) {
                    // m1, C1, m2, C2
                    block.Once(slopesGiven);
                    m1 = values.Number(ErrorCode::BadClass, log);
                    c1 = values.Number(ErrorCode::BadClass, log);
                    m2 = values.Number(ErrorCode::BadClass, log);
                    c2 = values.Number(ErrorCode::BadClass, log);
                } else {
                    // ND, DSigmaD, NC, DSigmaC; the cycle numbers truncated toward zero
                    block.Once(limitsGiven);
                    nd = values.Integer(ErrorCode::BadClass, log);
                    dSigmaD = values.Number(ErrorCode::BadClass, log);
                    nc = values.Integer(ErrorCode::BadClass, log);
                    dSigmaC = values.Number(ErrorCode::BadClass, log);
                }
            } else if (IsCard(card, "*FIN_CLASSE")) {
                // Both parameter cards are required, even though each was already limited to once.
                if (!limitsGiven || !slopesGiven) log.Raise(ErrorCode::BadClass);
                // The order of the arguments follows SetDefinition's signature, with dSigmaD last,
                // not the order of the card.
                SetDefinition(name, nd, nc, dSigmaC, m1, c1, m2, c2, dSigmaD);
                // The return leaves both the loop and the Guarded lambda, with the stream just
                // past "*FIN_CLASSE".
                return;
            } else {
                block.Unknown();
            }
        }
    });
}

void CPelnoFatigueClasse::SetDefinition(std::string name, std::int32_t nd, std::int32_t nc, double dSigmaC, double m1,
                                        double c1, double m2, double c2, double dSigmaD)
{
    static const MethodLogName log("CPelnoFatigueClasse::SetDefinition");
    Guarded(log, [&] {
        // Every comparison is strict; written so that a NaN never passes.
        const bool accepted = name != " " && nd > 10000 && dSigmaD > 5.0 && nc > nd && dSigmaD > dSigmaC && m1 > 1.0 &&
                              c1 > 1e9 && m2 > 1.0 && c2 > 1e9;
        // The check raises before any field is assigned, so a rejected definition leaves the
        // object as it was.
        if (!accepted) log.Raise(ErrorCode::BadClass);
        name_ = std::move(name);
        nd_ = nd;
        dSigmaD_ = dSigmaD;
        nc_ = nc;
        dSigmaC_ = dSigmaC;
        m1_ = m1;
        c1_ = c1;
        m2_ = m2;
        c2_ = c2;
        defined_ = true;
    });
}

CPelnoFatigueClasse::Query CPelnoFatigueClasse::GetQuery() const
{
    // nd and nc are not carried; the Query holds the limits and slopes and whether the class is
    // defined.
    Query query;
    query.defined_ = defined_;
    query.dSigmaD_ = dSigmaD_;
    query.dSigmaC_ = dSigmaC_;
    query.m1_ = m1_;
    query.c1_ = c1_;
    query.m2_ = m2_;
    query.c2_ = c2_;
    return query;
}

void CPelnoFatigueClasse::Query::Undefined()
{
    // The log name is PermissibleCycles', so a refusal reached through a Query reads as coming
    // from that method.
    static const MethodLogName log("CPelnoFatigueClasse::PermissibleCycles");
    log.Raise(ErrorCode::BadClass);
}

std::int32_t CPelnoFatigueClasse::PermissibleCycles(double dSigma, double dSigmaMax, double factor) const
{
    static const MethodLogName log("CPelnoFatigueClasse::PermissibleCycles");
    // A fresh Query is built on each call, so later changes to the class are seen.
    return Guarded(log, [&]() -> std::int32_t { return GetQuery().PermissibleCycles(dSigma, dSigmaMax, factor); });
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueClasse& fatigueClass)
{
    static const MethodLogName log("CPelnoFatigueClasse std::ofstream operator<<");
    return Guarded(log, [&]() -> std::ostream& {
        // The cycle numbers follow the user's locale (digit grouping) whatever the stream carries.
        const std::locale locale = UserLocale();
        // The block opens and closes with an empty line, which sets it apart from its neighbours
        // in the report.
        out << '\n';
        out << ToReportText("Nom de la classe de fatigue                            : ") << fatigueClass.GetName()
            << '\n';
        out << ToReportText("Nombre de cycles à la limite d'endurance               : ")
            << LocaleNumberText(fatigueClass.GetND(), locale) << '\n';
        out << ToReportText("Limite d'endurance (MPa)                               : ") << fatigueClass.GetDSigmaD()
            << '\n';
        out << ToReportText("Nombre de cycles à la limite de troncature             : ")
            << LocaleNumberText(fatigueClass.GetNC(), locale) << '\n';
        out << ToReportText("Limite de troncature (MPa)                             : ") << fatigueClass.GetDSigmaC()
            << '\n';
        out << ToReportText("Paramètre m1 de N*(DSigma**m1)=C1 (selon C11.3.12.1.3) : ") << fatigueClass.GetM1()
            << '\n';
        out << ToReportText("Paramètre C1 de N*(DSigma**m1)=C1 (selon C11.3.12.1.3) : ") << fatigueClass.GetC1()
            << '\n';
        out << ToReportText("Paramètre m2 de N*(DSigma**m2)=C2 (selon C11.3.12.1.3) : ") << fatigueClass.GetM2()
            << '\n';
        out << ToReportText("Paramètre C2 de N*(DSigma**m2)=C2 (selon C11.3.12.1.3) : ") << fatigueClass.GetC2()
            << '\n';
        out << '\n';
        return out;
    });
}

// Returns false without touching line when the class or the inputs cannot give a finite line.
bool CPelnoFatigueClasse::Query::DamageLine(double largest, double factor, CycleDamageLine& line) const
{
    // The slopes' powers must be 1 at least for the damage over the range to grow along each
    // slope (CycleDamageLine); a defined class has both above 1.
    const bool usable = defined_ && factor > 0.0 && std::isfinite(factor) && largest > 0.0 && std::isfinite(largest) &&
                        m1_ >= 1.0 && m2_ >= 1.0 && std::isfinite(m1_) && std::isfinite(m2_) && std::isfinite(c1_) &&
                        std::isfinite(c2_) && dSigmaD_ > 0.0 && std::isfinite(dSigmaD_);
    if (!usable) return false;
    // The count is that of the largest range itself, as both range and maximum.
    const std::int32_t count = PermissibleCycles(largest, largest, factor);
    // x^m carries the rounding of x (one unit) m times over: the slack grows with the powers.
    const double slack = 1e-9 + (std::max(m1_, m2_) + 16.0) * 0x1p-50;
    // The second slope applies when the largest range as given reaches the endurance limit; its
    // end counts when the largest corrected range lies at or above the limit.
    const bool secondEnd = largest >= dSigmaD_ && largest / factor >= dSigmaD_;
    // The cycle count of the second slope at the endurance limit, C2 / dSigmaD^m2, lowered by the
    // slack; it is 0 when the end does not count.
    const double endQuotient = secondEnd ? c2_ / std::pow(dSigmaD_, m2_) * (1.0 - slack) : 0.0;
    // The limit is passed on the corrected scale, dSigmaD times factor, to match largest.
    return CycleDamageLine::Build(largest, count, secondEnd, dSigmaD_ * factor, endQuotient, slack, line);
}
