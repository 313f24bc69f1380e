/*
 * Reads, validates, copies and prints one stress record. Read gathers the block's cards through
 * ReadRecordCards, which the extrapolating records also use, and passes the values to
 * SetDefinition. SetDefinition checks every value against the limits below before storing any of
 * them, and only then sets defined_. A value never given holds the lowest finite double, which
 * lies outside every limit, so it cannot pass validation. Copying, reading and setting run inside
 * Guarded under a static log name, through which failures are raised by error code.
 */
#include "stress/CPelnoFatigueReleve.h"

#include <cstring>
#include <iomanip>
#include <utility>
#include <vector>

#include "app/ErrorCode.h"
#include "app/Guarded.h"
#include "app/ReportText.h"
#include "deck/BlockReader.h"
#include "deck/CardReader.h"
#include "deck/CardValues.h"

namespace {

// Pressure and temperature limits of a record, bounds included.
constexpr double kPressureLimit = 3000.0;
constexpr double kTemperatureLow = -250.0;
constexpr double kTemperatureHigh = 600.0;
// Limit of every stress component, bounds included.
constexpr double kStressLimit = 20000.0;

// True when low <= value <= high; a value that is not a number is never inside.
bool Within(double value, double low, double high)
{
    // Comparisons with NaN are false, so NaN fails both tests; the lowest finite double used for
    // unset values fails the lower bound of every limit here.
    return value >= low && value <= high;
}

// Indexed by TensorKind; each column is twelve characters between bars, matching the value row
// that PrintTensor writes.
const char* const kTensorHeaders[4] = {
    "|    Sxx     |    Sxy     |    Sxz     |    Syy     |    Syz     |    Szz     |",
    "|    Sxxm    |    Sxym    |    Sxzm    |    Syym    |    Syzm    |    Szzm    |",
    "|    Sxxlm   |    Sxylm   |    Sxzlm   |    Syylm   |    Syzlm   |    Szzlm   |",
    "|    Sxxlt   |    Sxylt   |    Sxzlt   |    Syylt   |    Syzlt   |    Szzlt   |",
};

}  // namespace

// Marks values never read; it lies below -kStressLimit, so CheckTensor rejects any record that
// still holds one.
StressTensor CPelnoFatigueReleve::UnsetTensor()
{
    StressTensor tensor;
    tensor.fill(std::numeric_limits<double>::lowest());
    return tensor;
}

CPelnoFatigueReleve::CPelnoFatigueReleve(const CPelnoFatigueReleve& source)
{
    static const MethodLogName log("CPelnoFatigueReleve::CPelnoFatigueReleve(&SourceObject)");
    // defined_ is copied with the rest, so a copy of an undefined record stays undefined.
    Guarded(log, [&] { CopyFrom(source); });
}

CPelnoFatigueReleve& CPelnoFatigueReleve::operator=(const CPelnoFatigueReleve& source)
{
    static const MethodLogName log("CPelnoFatigueReleve::operator=");
    Guarded(log, [&] {
        if (this != &source) CopyFrom(source);
    });
    return *this;
}

void CPelnoFatigueReleve::CopyFrom(const CPelnoFatigueReleve& source)
{
    name_ = source.name_;
    defined_ = source.defined_;
    number_ = source.number_;
    pressure_ = source.pressure_;
    temperature_ = source.temperature_;
    Sij_ = source.Sij_;
    SijM_ = source.SijM_;
    SijLM_ = source.SijLM_;
    SijLT_ = source.SijLT_;
}

bool CPelnoFatigueReleve::ReadRecordCards(std::istream& input, const MethodLogName& log, const char* endCard,
                                          const TensorCard* cards, StressTensor* tensors, std::size_t count,
                                          double& pressure, double& temperature)
{
    // Tracks the parameter card and each tensor card, so a repeated card is caught and a missing
    // one shows in the return value.
    bool parameterGiven = false;
    std::vector<bool> given(count, false);
    BlockReader block(input, log);
    for (;;) {
        const std::string& card = block.NextCard();
        // Tested before any tensor card; the first two numbers are pressure, then temperature.
        if (IsCard(card, "*PARAMETRE")) {
            block.Once(parameterGiven);
            CardValues values(card);
            pressure = values.Number(ErrorCode::BadRecord, log);
            temperature = values.Number(ErrorCode::BadRecord, log);
            continue;
        }
        bool matched = false;
        // Cards are tried in table order and the first match ends the search, so in the plain
        // record "*SIJ" needs blankAfter to leave "*SIJM", "*SIJLM" and "*SIJLT" to their own
        // entries.
        for (std::size_t i = 0; i < count && !matched; ++i) {
            const std::size_t length = std::strlen(cards[i].keyword);
            // at() fails on a line that holds the keyword alone: an unknown failure.
            if (!IsCard(card, cards[i].keyword) || (cards[i].blankAfter && card.at(length) != ' ')) {
                continue;
            }
            matched = true;
            // A tensor card seen a second time goes to Misplaced.
            if (given[i]) block.Misplaced();
            given[i] = true;
            CardValues values(card);
            // The six numbers fill the slot of the card's index in the order Sxx, Sxy, Sxz, Syy,
            // Syz, Szz.
            for (double& component : tensors[i]) component = values.Number(ErrorCode::BadRecord, log);
        }
        if (matched) continue;
        if (IsCard(card, endCard)) break;
        // Any line that is neither a known card nor endCard goes to Unknown.
        block.Unknown();
    }
    // The values are already in the caller's outputs; false only signals that the parameter card
    // or some tensor card was absent.
    if (!parameterGiven) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!given[i]) return false;
    }
    return true;
}

void CPelnoFatigueReleve::CheckTensor(const StressTensor& tensor, const MethodLogName& log)
{
    for (double component : tensor) {
        if (!Within(component, -kStressLimit, kStressLimit)) log.Raise(ErrorCode::BadRecord);
    }
}

void CPelnoFatigueReleve::Read(std::istream& input, const std::string& cardLine, std::int32_t number)
{
    static const MethodLogName log("CPelnoFatigueReleve::Read");
    Guarded(log, [&] {
        static const TensorCard cards[4] = {{"*SIJ", true}, {"*SIJM", false}, {"*SIJLM", false}, {"*SIJLT", false}};
        const std::string name = HeaderName(cardLine);
        double pressure = std::numeric_limits<double>::lowest();
        double temperature = std::numeric_limits<double>::lowest();
        // Slots follow the card table: 0 total, 1 membrane, 2 linearised mechanical, 3 linearised
        // thermal.
        StressTensor tensors[4] = {UnsetTensor(), UnsetTensor(), UnsetTensor(), UnsetTensor()};
        // A missing card fails here with BadClass, before SetDefinition would reject its unset
        // values.
        if (!ReadRecordCards(input, log, "*FIN_RELEVE", cards, tensors, 4, pressure, temperature)) {
            log.Raise(ErrorCode::BadClass, "%s : Invalid time pick definition");
        }
        SetDefinition(name, number, pressure, temperature, tensors[0], tensors[1], tensors[2], tensors[3]);
    });
}

void CPelnoFatigueReleve::SetDefinition(std::string name, std::int32_t number, double pressure, double temperature,
                                        const StressTensor& Sij, const StressTensor& SijM, const StressTensor& SijLM,
                                        const StressTensor& SijLT)
{
    static const MethodLogName log("CPelnoFatigueReleve::SetDefinition");
    Guarded(log, [&] {
        // Cleared first and set again only at the end. Every check runs before the first
        // assignment, so a failed check leaves the record undefined with its previous fields
        // untouched.
        defined_ = false;
        // Number 0 is accepted; only negative numbers fail.
        if (number < 0) log.Raise(ErrorCode::BadRecord);
        // Bounds are included: pressure 3000 passes and 3000.5 fails, and temperature must lie in
        // [-250, 600].
        if (!Within(pressure, -kPressureLimit, kPressureLimit)) log.Raise(ErrorCode::BadRecord);
        if (!Within(temperature, kTemperatureLow, kTemperatureHigh)) log.Raise(ErrorCode::BadRecord);
        CheckTensor(Sij, log);
        CheckTensor(SijM, log);
        CheckTensor(SijLM, log);
        CheckTensor(SijLT, log);
        name_ = std::move(name);
        number_ = number;
        pressure_ = pressure;
        temperature_ = temperature;
        Sij_ = Sij;
        SijM_ = SijM;
        SijLM_ = SijLM;
        SijLT_ = SijLT;
        defined_ = true;
    });
}

void CPelnoFatigueReleve::SetStresses(const StressTensor& Sij, const StressTensor& SijM, const StressTensor& SijLM,
                                      const StressTensor& SijLT)
{
    static const MethodLogName log("CPelnoFatigueReleve::SetStresses");
    Guarded(log, [&] {
        // Only a record whose name, number, pressure and temperature were accepted may
        // take new stresses.
        const bool wasDefined = defined_;
        // A failing tensor check after this line leaves a previously defined record undefined,
        // though its old tensors stay.
        defined_ = false;
        if (!wasDefined) log.Raise(ErrorCode::BadRecord);
        CheckTensor(Sij, log);
        CheckTensor(SijM, log);
        CheckTensor(SijLM, log);
        CheckTensor(SijLT, log);
        Sij_ = Sij;
        SijM_ = SijM;
        SijLM_ = SijLM;
        SijLT_ = SijLT;
        defined_ = true;
    });
}

void CPelnoFatigueReleve::PrintTensor(std::ostream& out, const char* label, TensorKind kind, const StressTensor& tensor)
{
    out << ToReportText(label) << '\n';
    out << ToReportText(kTensorHeaders[kind]) << '\n';
    out << "| ";
    for (std::size_t i = 0; i < tensor.size(); ++i) {
        if (i > 0) out << " | ";
        // setw applies only to the next value, so each value takes ten characters, which with its
        // two blanks fills a header column.
        out << std::setw(10) << tensor[i];
    }
    out << " |" << '\n';
}

void CPelnoFatigueReleve::PrintStresses(std::ostream& out) const
{
    PrintTensor(out, "Sij (MPa)           : ", kTotal, Sij_);
    PrintTensor(out, "Sij membrane (MPa)  : ", kMembrane, SijM_);
    PrintTensor(out, "Sij lin. meca (MPa) : ", kMechanical, SijLM_);
    PrintTensor(out, "Sij lin. ther (MPa) : ", kThermal, SijLT_);
}

void CPelnoFatigueReleve::PrintReport(std::ostream& out) const
{
    out << '\n';
    out << ToReportText("Numéro du relevé    : ") << number_ << '\n';
    out << ToReportText("++++++++++++++++      ") << '\n';
    out << ToReportText("Nom                 : ") << name_ << '\n';
    out << ToReportText("Pression (MPa)      : ") << pressure_ << '\n';
    out << ToReportText("Température (deg)   : ") << temperature_ << '\n';
    PrintStresses(out);
}

std::ostream& operator<<(std::ostream& out, const CPelnoFatigueReleve& record)
{
    try {
        record.PrintReport(out);
    } catch (...) {
        // A failing report line must not stop the report.
    }
    return out;
}
